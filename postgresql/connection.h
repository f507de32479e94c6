#pragma once

#include <memory>
#include <string>
#include <vector>

#include "postgresql/connection_uri.h"

struct pg_conn;

namespace blotbook::postgresql {

struct Finish {
  void operator()(pg_conn* connection) const;
};
using Connection = std::unique_ptr<pg_conn, Finish>;

// A connection to the URI's database, made or failed (PQstatus says which); null only when
// libpq has no memory. Where neither the URI nor libpq's environment says otherwise,
// connecting gives up after 10 s, and a connection whose server stops answering ends
// instead of waiting for ever.
Connection connect(const ConnectionUri& uri);

// The C strings of a statement's text parameters, as PQexecParams takes them.
std::vector<const char*> values_of(const std::vector<std::string>& parameters);

// libpq's last error on the connection as one line, its password masked.
std::string error_text(const pg_conn* connection, const ConnectionUri& uri);

}  // namespace blotbook::postgresql
