#include <string>
#include <string_view>

#include "machine/ascii_text.h"
#include "recordbook/case_display.h"
#include "recordbook/current_entry.h"
#include "recordbook/operation_screen.h"
#include "recordbook/operations.h"
#include "recordbook/working_year.h"

namespace blotbook::recordbook {
namespace {

std::string ask_entry(Session& session) {
  console::Console& console = session.console;
  console.clear();
  write_at(console, 3, 30, "TO ENTER ADJUDICATION");
  write_at(console, 4, 20, "Enter the number of the entry you want to");
  write_at(console, 5, 20, "work with or press <M>  <ENTER> To return");
  write_at(console, 6, 29, " ");
  return machine::upper(console.item_prompt(" to the Main Menu..."));
}

// A message at row 23, column 11, for one pause.
void message(Session& session, std::string_view text) {
  write_at(session.console, 23, 11, text);
  pause(session);
}

// Reads the current entry into the record buffer; true when it is active.
bool read_entry(Session& session) {
  session.data_file->read(session.current_entry, session.record);
  if (!session.record.deleted()) return true;
  write_at(session.console, 23, 11, "ENTRY #    ");
  session.console.write_number(session.current_entry);
  session.console.write("HAS BEEN DELETED");
  pause(session);
  return false;
}

// The selection: true once an active entry is in the record buffer, false for M.
bool choose_entry(Session& session) {
  for (;;) {
    const std::string answer = ask_entry(session);
    if (answer == "M") return false;
    if (answer.empty()) {
      if (!step_current_entry(session) ||
          session.current_entry > session.data_file->record_count()) {
        message(session, "END OF ENTRIES");
        continue;
      }
    } else {
      const records::EntryCheck check = session.data_file->check_entry(answer, session.record);
      if (check.kind == records::EntryKind::invalid) {
        message(session, "you must enter a valid entry number");
        continue;
      }
      if (check.kind == records::EntryKind::not_found) {
        message(session, "END OF ENTRIES");
        continue;
      }
      session.current_entry = check.number;
    }
    if (read_entry(session)) return true;
  }
}

// Shows the chosen case; true when Y confirms it, false when N asks for another.
bool confirm_case(Session& session) {
  console::Console& console = session.console;
  blank_at(console, 4, 20, 42, true);
  blank_at(console, 5, 20, 42, true);
  blank_at(console, 6, 27, 30, true);
  write_at(console, 4, 56, "Entry Number  ");
  console.write_number(session.current_entry, true);
  show_case_rows(session);
  for (;;) {
    write_at(console, 21, 11, "IF THIS IS THE CORRECT CASE ... PRESS <Y>", true);
    write_at(console, 22, 10, " ");
    const std::string answer =
        machine::upper(console.item_prompt("OR TO SELECT ANOTHER CASE ..... PRESS <N> "));
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

// Reads the case results and writes them into the entry; the data file is then closed.
void enter_results(Session& session) {
  console::Console& console = session.console;
  for (const int row : {21, 22, 23}) blank_at(console, row, 1, 78);
  write_at(console, 21, 11, "ENTER THE CASE RESULTS...", true);
  write_at(console, 23, 11, std::string(40, '.'), true);
  write_at(console, 23, 11, " ");
  std::string results = machine::upper(console.line_prompt(""));
  if (results.empty()) results = "PENDING TRIAL";
  session.record.set_field(records::Field::adjudication, results);
  blank_at(console, 19, 40, 35);
  write_at(console, 19, 41, shown_text(results));
  session.data_file->write(session.current_entry, session.record);
  session.data_file.reset();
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
        machine::upper(console.item_prompt("Press <M> To Return To The Main Menu ..."));
    if (answer == "E") return true;
    if (answer == "M") return false;
  }
}

}  // namespace

void adjudication(Session& session) {
  for (;;) {
    if (!select_working_year(session)) return;
    for (;;) {
      if (!choose_entry(session)) {
        session.data_file.reset();
        return;
      }
      if (confirm_case(session)) break;
    }
    enter_results(session);
    if (!another_case(session)) return;
    session.console.clear();
  }
}

}  // namespace blotbook::recordbook
