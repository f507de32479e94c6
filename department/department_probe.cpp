#include "department/department_probe.h"

#include <optional>

#include "department/department_database.h"
#include "machine/errors.h"

namespace blotbook::department {

records::DatabaseProbe probe_department(const std::string& uri, const machine::OutsideWait& wait) {
  records::DatabaseProbe probe;
  std::optional<DepartmentDatabase> database;
  try {
    database.emplace(uri, wait);
    database->be_ready();
    probe.answered = true;
  } catch (const machine::FatalError& error) {
    probe.reason = error.concerning().empty() ? error.what() : error.concerning();
  }
  if (database) probe.ignored_password_file = database->ignored_password_file();
  return probe;
}

}  // namespace blotbook::department
