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

constexpr std::string_view title = "List to Screen";
constexpr std::string_view prompt_first_line = "Enter the number of the entry you";
constexpr std::string_view prompt_second_line = "want to see or press <M> <ENTER>";
constexpr std::string_view prompt_last_line = "to return to the Main Menu...";

// What an answer led to.
enum class Outcome { menu, case_shown, message };

std::string first_prompt(Session& session) {
  console::Console& console = session.console;
  console.clear();
  write_at(console, 3, 33, title);
  write_at(console, 5, 20, prompt_first_line);
  write_at(console, 6, 20, prompt_second_line);
  write_at(console, 7, 19, " ");
  return machine::upper(console.item_prompt(prompt_last_line));
}

// The prompt under a shown case.
std::string second_prompt(Session& session) {
  console::Console& console = session.console;
  write_at(console, 21, 27, prompt_first_line);
  write_at(console, 22, 27, prompt_second_line);
  write_at(console, 23, 26, " ");
  return machine::upper(console.item_prompt(prompt_last_line));
}

// A message on a screen of its own with the title, for one pause.
void titled_message(Session& session, int row, int column, std::string_view before, int number,
                    std::string_view after) {
  session.console.clear();
  write_at(session.console, 3, 33, title);
  write_at(session.console, row, column, before);
  session.console.write_number(number);
  session.console.write(after);
  pause(session);
}

void end_of_entries(Session& session) {
  session.console.clear();
  write_at(session.console, 20, 33, "End of Entries");
  pause(session);
}

// Shows the entry in the record buffer, or says that it has been deleted.
Outcome show_entry(Session& session) {
  if (session.record.deleted()) {
    titled_message(session, 18, 27, "ENTRY ", session.current_entry, " HAS BEEN DELETED");
    return Outcome::message;
  }
  show_case(session);
  return Outcome::case_shown;
}

Outcome next_entry(Session& session) {
  if (!step_current_entry(session) || session.current_entry > session.data_file->record_count()) {
    end_of_entries(session);
    return Outcome::message;
  }
  session.data_file->read(session.current_entry, session.record);
  return show_entry(session);
}

Outcome answer(Session& session, const std::string& text) {
  if (text == "M") return Outcome::menu;
  if (text.empty()) return next_entry(session);
  const records::EntryCheck check = session.data_file->check_entry(text, session.record);
  switch (check.kind) {
    case records::EntryKind::invalid:
      write_at(session.console, 19, 27, "You must enter <M> or a valid entry number.");
      pause(session);
      return Outcome::message;
    case records::EntryKind::not_found:
      titled_message(session, 23, 30, "Entry ", check.number, "not found.");
      return Outcome::message;
    case records::EntryKind::deleted:
    case records::EntryKind::active:
      session.current_entry = check.number;
      return show_entry(session);
  }
  return Outcome::message;
}

}  // namespace

void screen_listing(Session& session) {
  if (!select_working_year(session)) return;
  Outcome outcome = Outcome::message;
  for (;;) {
    const std::string text =
        outcome == Outcome::case_shown ? second_prompt(session) : first_prompt(session);
    outcome = answer(session, text);
    if (outcome == Outcome::menu) return;
  }
}

}  // namespace blotbook::recordbook
