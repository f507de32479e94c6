/*
 * Turns a menu choice into a call, passing the operation either to the working-year runner or
 * directly the session.
 */
#include "recordbook/dispatch.h"

#include <variant>

#include "recordbook/working_year.h"

namespace blotbook::recordbook {

bool dispatch(Session& session, MenuChoice choice) {
  const MenuItem* item = chosen_item(choice);
  if (item == nullptr || std::holds_alternative<std::monostate>(item->operation)) return true;
  if (item->bell) session.console.bell();
  if (const YearOperation* on_year = std::get_if<YearOperation>(&item->operation)) {
    run_in_working_year(session, *on_year);
  } else {
    // Only an Operation may remain here; std::get throws on any other alternative.
    std::get<Operation>(item->operation)(session);
  }
  return !item->ends_program;
}

}  // namespace blotbook::recordbook
