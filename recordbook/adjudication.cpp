#include "recordbook/adjudication.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "recordbook/case_display.h"
#include "recordbook/entry_selection.h"
#include "recordbook/operation_screen.h"
#include "recordbook/working_year.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

// Shows the chosen case; true when Y confirms it, false when N asks for another.
bool confirm_case(console::Console& console, const ChosenEntry& entry) {
  show_case(console, entry.number, entry.record, adjudication_selection.header);
  for (;;) {
    write_at(console, 21, 11, "IF THIS IS THE CORRECT CASE ... PRESS <Y>", true);
    write_at(console, 22, 10, " ");
    const std::string answer =
        text::upper(console.item_prompt("OR TO SELECT ANOTHER CASE ..... PRESS <N> "));
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

// Reads the case results and writes them into the entry.
void enter_results(Session& session, records::YearStore& year, ChosenEntry& entry) {
  console::Console& console = session.console;
  for (const int row : {21, 22, 23}) blank_at(console, row, 1, 78);
  write_at(console, 21, 11, "ENTER THE CASE RESULTS...", true);
  write_at(console, 23, 11, std::string(40, '.'), true);
  write_at(console, 23, 11, " ");
  std::string results = text::upper(console.line_prompt(""));
  if (results.empty()) results = "PENDING TRIAL";
  entry.record.set_field(records::Field::adjudication, results);
  blank_at(console, 19, 40, 35);
  write_at(console, 19, 41, shown_text(results));
  year.write(entry.number, entry.record);
}

// E for another case, M for the menu; asked until one of them is typed.
bool another_case(Session& session) {
  console::Console& console = session.console;
  write_at(console, 21, 11, "Press <E> To Adjudicate Another Case Or", true);
  blank_at(console, 23, 1, 78);
  for (;;) {
    blank_at(console, 22, 1, 76, true);
    console.locate(22, 11);
    const std::string answer =
        text::upper(console.item_prompt("Press <M> To Return To The Main Menu ..."));
    if (answer == "E") return true;
    if (answer == "M") return false;
  }
}

// One case chosen, confirmed and its results written, with the working year open from
// the selection to the write; false when the officer goes back to the menu instead (or
// the selection ends the operation).
bool adjudicate_one_case(Session& session) {
  const std::unique_ptr<records::YearStore> year = open_working_year(session);
  if (!year) return false;
  std::optional<ChosenEntry> entry;
  do {
    entry = choose_entry(session, *year, adjudication_selection);
    if (!entry) return false;
  } while (!confirm_case(session.console, *entry));
  enter_results(session, *year, *entry);
  return true;
}

}  // namespace

void adjudication(Session& session) {
  // The year closes after each write: the E/M question waits with it closed, and E opens
  // it again.
  while (adjudicate_one_case(session) && another_case(session)) session.console.clear();
}

}  // namespace blotbook::recordbook
