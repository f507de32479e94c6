#include "recordbook/delete_entries.h"

#include "recordbook/case_display.h"
#include "recordbook/entry_selection.h"
#include "recordbook/operation_screen.h"

namespace blotbook::recordbook {
namespace {

// Marks the entry deleted (or not) and says so; true for Enter, false for M.
bool delete_confirmed(Session& session, records::YearStore& year, ChosenEntry& entry,
                      bool confirmed) {
  console::Console& console = session.console;
  if (confirmed) {
    entry.record.bytes[0] = 'N';
    year.write(entry.number, entry.record);
  }
  blank_at(console, 20, 1, 70, true);
  blank_at(console, 21, 1, 70, true);
  write_at(console, 21, 20, "Entry ");
  console.write_number(entry.number);
  if (confirmed) {
    console.write("has been DELETED from your CASE");
    write_at(console, 22, 20, "RECORDS. Press <ENTER> to delete another");
  } else {
    console.write("has NOT been deleted from your CASE");
    write_at(console, 22, 20, "RECORDS. Press <ENTER> to delete a different");
  }
  write_at(console, 23, 20, "entry or <M> to return to the Main Menu.");
  return first_of_two_keys(console, machine::keys::enter, 'M');
}

// One entry chosen and handled; false when the officer goes back to the menu.
bool delete_one_entry(Session& session, records::YearStore& year) {
  std::optional<ChosenEntry> entry = choose_entry(session, year, delete_selection);
  if (!entry) return false;
  show_case(session.console, entry->number, entry->record, delete_selection.header);
  return delete_confirmed(session, year, *entry,
                          confirmed(session.console, delete_selection, entry->number));
}

}  // namespace

void delete_entries(Session& session, records::YearStore& year) {
  while (delete_one_entry(session, year)) {
  }
}

}  // namespace blotbook::recordbook
