#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "machine/machine.h"

// BLOTXFER's state and its screens, one file each.
namespace blotbook::converter {

// The answers of one pass, kept for the next but asked anew each time.
struct Answers {
  std::string old_drive;
  std::string old_path;
  std::string year;
  std::string new_drive;
  std::string new_path;
  std::string delete_answer;  // "Y" or "N"
};

// Everything the utility keeps for its run.
struct Utility {
  explicit Utility(machine::Machine& machine) : console(machine), files(machine.files) {}

  console::Console console;
  const machine::HostFiles& files;
  Answers answers;
  bool first_pass = true;
  std::string last_confirmation_key;  // shown again at the next confirmation
};

// Writes a text at a row and column and ends the line.
void write_at(console::Console& console, int row, int column, std::string_view text);
// Writes blanks over columns 1 to 78 of a row.
void blank_row(console::Console& console, int row);
// "*BLOTBOOK*" and the utility's name on rows 3 to 6.
void write_header(Utility& utility);
// Sounded when an answer is refused and asked again, and after each title screen.
void utility_tone(Utility& utility);
// The utility's own pause: more than 5 seconds on the time-of-day clock.
void utility_pause(Utility& utility);
// Another program holds a file of the year: a tone and the message on row 14, below the
// year question, for one pause; the row is then blank again.
void refuse_year_in_use(Utility& utility);
// Whether another program holds the old file of these answers' drive, path and year.
bool old_file_in_use(Utility& utility, std::string_view year);

// The opening banner (then a pause), the title screen and the explanation screen.
void show_opening_screens(Utility& utility);
// The questions of one pass and the summary of the answers.
void ask_questions(Utility& utility);
// The confirmation: true to convert, false to ask the questions again.
bool confirmed(Utility& utility);
// The selection menu: true for another conversion, false to end.
bool another_conversion(Utility& utility);
// The closing banner, scrolling up from the cursor's row, then a pause.
void show_closing_banner(Utility& utility);

}  // namespace blotbook::converter
