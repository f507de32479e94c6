#pragma once

#include <string>

struct pg_conn;

namespace blotbook::postgresql {

// Why libpq passed over the password file of a connection (the URI's passfile, PGPASSFILE
// or ~/.pgpass, as libpq chose it), as a line for the user: its own warning goes to
// standard error, which a full screen hides. Empty when libpq could read it, or it is
// missing, as libpq is silent then too.
std::string ignored_password_file(const pg_conn* connection);

}  // namespace blotbook::postgresql
