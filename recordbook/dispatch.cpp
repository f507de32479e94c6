#include "recordbook/dispatch.h"

#include <algorithm>
#include <iterator>
#include <variant>

#include "recordbook/add_entries.h"
#include "recordbook/adjudication.h"
#include "recordbook/delete_entries.h"
#include "recordbook/edit_entries.h"
#include "recordbook/printed_listing.h"
#include "recordbook/quit.h"
#include "recordbook/screen_listing.h"
#include "recordbook/searches.h"
#include "recordbook/shell.h"
#include "recordbook/working_year.h"

namespace blotbook::recordbook {
namespace {

// One line per menu entry; a choice missing here leads straight back to the menu.
// Adjudication and the searches open the year once per case or search, and close it
// before the question that follows.
const DispatchEntry dispatch_table[] = {
    {1, 1, add_entries},
    {1, 2, edit_entries},
    {1, 3, adjudication},
    {1, 5, delete_entries},
    {2, 1, screen_listing},
    {2, 3, print_listing},
    {3, 1, search_by_case_number},
    {3, 2, search_by_defendant},
    {3, 3, search_by_date_of_arrest},
    {4, 1, change_working_year},
    {.menu = 4, .item = 3, .operation = shell, .bell = false},
    {.menu = 5, .item = 1, .operation = quit, .ends_program = true},
};

}  // namespace

bool dispatch(Session& session, menu::MenuChoice choice) {
  const auto entry = std::find_if(std::begin(dispatch_table), std::end(dispatch_table),
                                  [&](const DispatchEntry& line) {
                                    return line.menu == choice.menu && line.item == choice.item;
                                  });
  if (entry == std::end(dispatch_table)) return true;
  if (entry->bell) session.console.bell();
  if (const YearOperation* on_year = std::get_if<YearOperation>(&entry->operation)) {
    run_in_working_year(session, *on_year);
  } else {
    std::get<Operation>(entry->operation)(session);
  }
  return !entry->ends_program;
}

}  // namespace blotbook::recordbook
