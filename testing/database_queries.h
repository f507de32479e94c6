#pragma once

#include <string>

namespace blotbook::testing {

// The text of department.sql, the schema the department's administrator applies.
std::string department_schema();

// The rows of a statement run on its own connection, one "a|b" line each; "refused" when
// the server denies the role the right, else what the server said against it.
std::string query_outcome(const std::string& uri, const std::string& statement);

}  // namespace blotbook::testing
