#include "recordbook/edit_entries.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/numbers.h"
#include "recordbook/case_codes.h"
#include "recordbook/entry_selection.h"
#include "recordbook/operation_screen.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

// Labels of the fourteen edit lines, 28 characters each, in screen order.
constexpr std::array<std::string_view, 14> line_labels{
    "Line 01: Case #............ ", "Line 02: Name.............. ", "Line 03: Date of Birth..... ",
    "Line 04: Sex............... ", "Line 05: Race.............. ", "Line 06: Street Address.... ",
    "Line 07: City.............. ", "Line 08: State............. ", "Line 09: Zip+4............. ",
    "Line 10: Offense........... ", "Line 11: Date of Arrest.... ", "Line 12: Remarks (1 of 2).. ",
    "Line 13: Remarks (2 of 2).. ", "Line 14: Adjudication...... ",
};

constexpr int first_line_row = 7;
constexpr int sex_line = 4;
constexpr int race_line = 5;

records::Field line_field(int line) {
  return records::screen_order[static_cast<std::size_t>(line - 1)];
}

// The fourteen lines of the entry, numbered, under the entry's header.
void show_lines(console::Console& console, const ChosenEntry& entry) {
  show_entry_header(console, edit_selection.header, entry.number);
  for (int line = 1; line <= 14; ++line) {
    write_at(console, first_line_row + line - 1, 11,
             line_labels[static_cast<std::size_t>(line - 1)]);
    console.write(entry.record.field(line_field(line)), true);
  }
}

// The two-key line number, asked until it lies from 1 to 14.
int ask_line(console::Console& console) {
  for (;;) {
    write_at(console, 21, 5, "Type the two digit number of the line you want to edit <##>...");
    const std::string keys = console.raw_keys(2);
    const double line = console::round_half_even(console::numeric_value(keys));
    if (line >= 1 && line <= 14) {
      console.write(keys, true);
      blank_at(console, 21, 1, 78);
      return static_cast<int>(line);
    }
    write_at(console, 23, 11, "You must enter a number 01-14.");
    pause(console);
    blank_at(console, 23, 1, 78);
  }
}

// The new value of a line, upper-cased, under its guide and legend.
std::string ask_value(console::Console& console, int line) {
  const records::Field field = line_field(line);
  write_at(console, 23, 11, "Line");
  console.write_number(line);
  console.write(": ");
  console.write(std::string(records::layout(field).width, '.'), true);
  if (line == sex_line) write_at(console, 22, 11, "<M/F/N>");
  if (line == race_line) write_at(console, 22, 8, race_legend);
  write_at(console, 23, 19, " ");
  return text::upper(console.line_prompt(""));
}

// Stores a line's value in the record and shows it on the line's row.
void store_value(console::Console& console, records::CaseRecord& record, int line,
                 std::string value) {
  if (line == sex_line || line == race_line) {
    blank_at(console, 22, 1, 78);
    const auto word = line == sex_line ? sex_word(value) : race_word(value);
    if (word) value = *word;
  }
  record.set_field(line_field(line), value);
  const int row = first_line_row + line - 1;
  blank_at(console, row, 39, 40);
  // Whole up to column 80; a longer text would spill over the line shown below it.
  write_at(console, row, 39, std::string_view(value).substr(0, 42));
}

// Lines changed one after another until N; then the whole record is written once.
void edit_lines(Session& session, records::YearStore& year, ChosenEntry& entry) {
  console::Console& console = session.console;
  for (;;) {
    const int line = ask_line(session.console);
    store_value(console, entry.record, line, ask_value(console, line));
    blank_at(console, 23, 11, 60);
    blank_at(console, 21, 1, 78);
    write_at(console, 21, 11, "Do you want to edit another line ? (Y/N) ");
    if (!first_of_two_keys(console, 'Y', 'N')) break;
  }
  year.write(entry.number, entry.record);
}

// One entry chosen, shown and edited; false when the officer goes back to the menu.
bool edit_one_entry(Session& session, records::YearStore& year) {
  std::optional<ChosenEntry> entry = choose_entry(session, year, edit_selection);
  if (!entry) return false;
  console::Console& console = session.console;
  show_lines(console, *entry);
  if (!confirmed(console, edit_selection, entry->number)) return false;
  blank_at(console, 23, 15, 60);
  edit_lines(session, year, *entry);
  blank_at(console, 21, 1, 78, true);
  write_at(console, 22, 5,
           "Press <ENTER> to edit another entry or <M> to return to the Main Menu.");
  return first_of_two_keys(console, machine::keys::enter, 'M');
}

}  // namespace

void edit_entries(Session& session, records::YearStore& year) {
  while (edit_one_entry(session, year)) {
  }
}

}  // namespace blotbook::recordbook
