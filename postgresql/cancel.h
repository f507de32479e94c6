#pragma once

#include <chrono>

struct pg_conn;

namespace blotbook::postgresql {

// How long a cancel request may take before the program goes on without its answer.
inline constexpr std::chrono::milliseconds longest_cancel{500};

// Asks the server to cancel the statement in progress on the connection, waiting at most
// `longest` for the request to be taken: libpq's PQcancel has no bound of its own (a server
// that accepts and never answers holds it), so it runs on a thread of its own, left behind
// when it takes longer.
void cancel_statement(pg_conn* connection, std::chrono::milliseconds longest = longest_cancel);

}  // namespace blotbook::postgresql
