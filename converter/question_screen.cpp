/*
 * Asks the questions of one pass and shows what was answered. Each question has a fixed row and,
 * where an answer can be refused, a loop that clears it and asks again. ask_questions stores the
 * answers in utility.answers as it goes, since later steps read them there, and first_pass chooses
 * the wording and how strict the drive check is. confirmed then takes one key as the verdict on
 * the pass.
 */
#include "converter/file_names.h"
#include "converter/utility.h"
#include "text/ascii_text.h"

namespace blotbook::converter {
namespace {

// An old drive names a root: it ends with a backslash (or a slash); in the first pass it
// is also at least three characters long, as in C:\.
bool drive_accepted(std::string_view drive, bool first_pass) {
  // Emptiness is tested first because back() needs a character. "C:" is always refused, "C:\"
  // always accepted, and a lone "\" accepted only after the first pass.
  if (drive.empty() || (drive.back() != '\\' && drive.back() != '/')) return false;
  return !first_pass || drive.size() >= 3;
}

std::string ask_old_drive(Utility& utility) {
  console::Console& console = utility.console;
  write_at(console, 11, 1, "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE");
  for (;;) {
    write_at(console, 12, 11, "i.e. A:\\ or C:\\");
    console.locate(11, 47);
    std::string drive = text::upper(console.item_prompt("", true, true));
    if (drive_accepted(drive, utility.first_pass)) return drive;
    utility_tone(utility);
    console.clear_question(11, 47);
  }
}

std::string ask_old_path(Utility& utility) {
  console::Console& console = utility.console;
  // Row 12 still shows the examples for the drive, which would stand behind this question.
  blank_row(console, 12);
  write_at(console, 12, 1, "ENTER THE PATH IF ANY");
  write_at(console, 13, 11, "i.e. POLICE\\ OR BLOTBOOK\\DATA\\");
  console.locate(12, 23);
  // Any answer is taken, an empty one too, as there may be no path.
  return text::upper(console.item_prompt("", true, true));
}

// Only the year's last two characters reach the file names, so they must fit in one.
std::string ask_year(Utility& utility) {
  console::Console& console = utility.console;
  for (;;) {
    // Drawn on each turn because refuse_year_in_use uses row 14 for its message and leaves it
    // blank.
    if (utility.first_pass) write_at(console, 14, 30, "Enter as 19xx");
    // Removes the path examples on the first turn.
    blank_row(console, 13);
    console.locate(13, 1);
    std::string year = console.item_prompt("ENTER THE YEAR YOU WISH TO CONVERT ", true);
    // The fit is tested first, so old_file_in_use is asked only about a year that passed it.
    if (!year_fits_file_name(year)) {
      utility_tone(utility);
    } else if (old_file_in_use(utility, year)) {
      refuse_year_in_use(utility);
    } else {
      return year;
    }
    console.clear_question(13, 1);
  }
}

std::string ask_delete_answer(Utility& utility) {
  console::Console& console = utility.console;
  for (;;) {
    blank_row(console, 16);
    console.locate(16, 1);
    std::string answer = text::upper(
        console.item_prompt("DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ", true));
    // Only the single letter counts, in either case: "y" is accepted, "yes" is asked again.
    if (answer == "Y" || answer == "N") return answer;
    console.clear_question(16, 1);
  }
}

void show_summary(Utility& utility) {
  const Answers& answers = utility.answers;
  write_at(
      utility.console, 18, 1,
      "YOU WILL BE CONVERTING " + old_file_name(answers.old_drive, answers.old_path, answers.year));
  write_at(utility.console, 19, 1,
           "YOU WILL BE CONVERTING TO " + answers.new_drive + answers.new_path);
}

}  // namespace

void ask_questions(Utility& utility) {
  console::Console& console = utility.console;
  Answers& answers = utility.answers;
  console.clear();
  write_header(utility);
  write_at(console, 9, 8, "WHEN AN ENDING SLASH (\\) IS NEEDED PLEASE MAKE SURE TO SUPPLY IT");
  // The drive and path must be stored before the year is asked, because old_file_in_use looks for
  // the file under them.
  answers.old_drive = ask_old_drive(utility);
  answers.old_path = ask_old_path(utility);
  answers.year = ask_year(utility);
  // The year's hint stands on row 14, where the next question goes.
  if (utility.first_pass) blank_row(console, 14);
  console.locate(14, 1);
  answers.new_drive = text::upper(
      console.item_prompt(utility.first_pass ? "ENTER THE DRIVE FOR THE CONVERTED NEW FILE: "
                                             : "ENTER THE DRIVE FOR THE NEW FILE: ",
                          true));
  console.locate(15, 1);
  answers.new_path = text::upper(
      console.item_prompt(utility.first_pass ? "ENTER THE PATH FOR THE CONVERTED NEW FILE: "
                                             : "ENTER THE PATH FOR THE NEW FILE: ",
                          true));
  answers.delete_answer = ask_delete_answer(utility);
  // Reads the stored answers, so it comes after the last of them.
  show_summary(utility);
}

bool confirmed(Utility& utility) {
  console::Console& console = utility.console;
  // Drawn again while no key waits, the row would look the same, so it is drawn once.
  console.locate(21, 1);
  console.write("IS THIS CORRECT <Y/N> ");
  // Shows the key of the previous confirmation, which is empty at the first one, before waiting
  // for a new key.
  console.write(utility.last_confirmation_key, true);
  utility.last_confirmation_key = console.wait_key().text();
  // Every key but n and N means yes, Enter included.
  return utility.last_confirmation_key != "n" && utility.last_confirmation_key != "N";
}

}  // namespace blotbook::converter
