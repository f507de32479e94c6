#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/outside_wait.h"
#include "postgresql/connection_uri.h"

struct pg_conn;

namespace blotbook::postgresql {

struct Finish {
  void operator()(pg_conn* connection) const;
};
using Connection = std::unique_ptr<pg_conn, Finish>;

// How long the server may take over a statement, and over a lock it waits for: sent with
// the connection, so that a statement held up on the server ends there with its reason.
inline constexpr const char* server_bounds = "-c lock_timeout=5s -c statement_timeout=20s";

// A connection to the URI's database, made or failed (PQstatus says which), in libpq's
// non-blocking mode and with the server's notices dropped (they would land on a full
// screen); null only when libpq has no memory. The startup packet carries the client
// encoding UTF-8, the server's bounds (the URI's and PGOPTIONS' own settings after them,
// so theirs win) and `application` as the name the server shows where none is given.
// Where neither the URI nor libpq's environment says otherwise, connecting gives up after
// 10 s, and a connection whose server stops answering ends instead of waiting for ever.
// The connect is waited for as a ServerWait does: NoAnswer after its timeout, what the
// outside wait's check throws on a signal.
Connection connect(const ConnectionUri& uri, const char* application,
                   const machine::OutsideWait& outside);

// A setting of the connection as libpq took it (its defaults and environment applied), ""
// where it has none.
std::string connection_setting(const pg_conn* connection, std::string_view keyword);

// The C strings of a statement's text parameters, as PQexecParams takes them.
std::vector<const char*> values_of(const std::vector<std::string>& parameters);

// libpq's last error on the connection as one line, its password masked.
std::string error_text(const pg_conn* connection, const ConnectionUri& uri);

}  // namespace blotbook::postgresql
