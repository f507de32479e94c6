/*
 * Makes one DepartmentDatabase, connects and checks the schema version, turning a FatalError at
 * any of these steps into the probe's reason.
 */
#include "department/department_probe.h"

#include <optional>

#include "department/department_database.h"
#include "machine/errors.h"

namespace blotbook::department {

records::DatabaseProbe probe_department(const std::string& uri, const machine::OutsideWait& wait) {
  records::DatabaseProbe probe;
  // Declared outside the try so that after a failed connect it can still tell which password file
  // was ignored; it stays empty when the constructor refuses the URI.
  std::optional<DepartmentDatabase> database;
  try {
    database.emplace(uri, wait);
    database->be_ready();
    // The schema's version, as the first opening of a year checks it.
    probe.answered = database->run_schema_checked(
                         "SELECT max(version) FROM blotbook.schema_version", {}) != nullptr;
    if (!probe.answered) probe.reason = "the connection was lost";
  } catch (const machine::FatalError& error) {
    probe.reason = error.concerning().empty() ? error.what() : error.concerning();
  }
  if (database) probe.ignored_password_file = database->ignored_password_file();
  return probe;
}

}  // namespace blotbook::department
