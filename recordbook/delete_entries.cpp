#include <string>
#include <string_view>

#include "machine/ascii_text.h"
#include "recordbook/case_display.h"
#include "recordbook/entry_loop.h"
#include "recordbook/operation_screen.h"
#include "recordbook/operations.h"

namespace blotbook::recordbook {
namespace {

std::string ask_entry(Session& session) {
  console::Console& console = session.console;
  console.clear();
  write_at(console, 3, 34, "Delete Entry");
  write_at(console, 4, 15, " ");
  console.tab(16);
  console.write("Enter the number of the entry you want to delete... ", true);
  console.locate(5, 16);
  return machine::upper(console.item_prompt("Or <M> to return to the Menu "));
}

// A message about an entry number at row 21, column 16, for one pause.
void entry_message(Session& session, std::string_view before, int number, std::string_view after) {
  write_at(session.console, 21, 16, before);
  session.console.write_number(number);
  session.console.write(after);
  pause(session);
}

// Shows the active entry in the record buffer and asks whether to delete it.
bool confirm_deletion(Session& session) {
  console::Console& console = session.console;
  blank_at(console, 4, 1, 79, true);
  blank_at(console, 5, 1, 70, true);
  write_at(console, 5, 35, "ENTRY NO.: ");
  console.write_number(session.current_entry, true);
  show_case_rows(session);
  write_at(console, 21, 16, "Are you sure you want to delete Entry ");
  console.write_number(session.current_entry);
  console.write("? (Y/N)");
  return first_of_two_keys(console, "Y", "N");
}

// Marks the entry deleted (or not) and says so; true for Enter, false for M.
bool delete_confirmed(Session& session, bool confirmed) {
  console::Console& console = session.console;
  if (confirmed) {
    session.record.bytes[0] = 'N';
    session.data_file->write(session.current_entry, session.record);
  }
  blank_at(console, 20, 1, 70, true);
  blank_at(console, 21, 1, 70, true);
  write_at(console, 21, 20, "Entry ");
  console.write_number(session.current_entry);
  if (confirmed) {
    console.write("has been DELETED from your CASE");
    write_at(console, 22, 20, "RECORDS. Press <ENTER> to delete another");
  } else {
    console.write("has NOT been deleted from your CASE");
    write_at(console, 22, 20, "RECORDS. Press <ENTER> to delete a different");
  }
  write_at(console, 23, 20, "entry or <M> to return to the Main Menu.");
  return first_of_two_keys(console, "\r", "M");
}

// One entry chosen and handled; false when the officer goes back to the menu.
bool delete_one_entry(Session& session) {
  const std::string answer = ask_entry(session);
  if (answer == "M") return false;
  const records::EntryCheck check = session.data_file->check_entry(answer, session.record);
  switch (check.kind) {
    case records::EntryKind::invalid:
      write_at(session.console, 23, 16, "You must enter a valid entry number.");
      pause(session);
      return true;
    case records::EntryKind::not_found:
      entry_message(session, "Entry  ", check.number, "  not found");
      return true;
    case records::EntryKind::deleted:
      entry_message(session, "Entry ", check.number, " Was Deleted At An Earlier Date ....");
      return true;
    case records::EntryKind::active:
      break;
  }
  session.current_entry = check.number;
  return delete_confirmed(session, confirm_deletion(session));
}

}  // namespace

void delete_entries(Session& session) {
  entry_after_entry(session, delete_one_entry);
}

}  // namespace blotbook::recordbook
