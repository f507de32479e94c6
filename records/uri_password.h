#pragma once

#include <string_view>

namespace blotbook::records {

// Whether a PostgreSQL connection URI holds a password, where libpq would find one: after
// the user name before the host (postgresql://user:secret@host) or as the parameter
// password (?password=secret, its name percent-encoded or not). An empty one is none.
bool uri_holds_password(std::string_view uri);

// Why a data path's URI that holds a password is refused, where the password is to be kept.
inline constexpr const char* data_path_password_refused =
    "the data path holds a password: keep it in ~/.pgpass (or the file PGPASSFILE names)";

}  // namespace blotbook::records
