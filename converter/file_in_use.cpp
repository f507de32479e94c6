/*
 * Finds out whether another program holds a year's old data file by trying to lock it, and shows
 * the refusal on the screen for one pause.
 */
#include "converter/file_names.h"
#include "converter/utility.h"
#include "machine/disk_file.h"
#include "records/yearly_data_file.h"

namespace blotbook::converter {

void refuse_year_in_use(Utility& utility) {
  utility_tone(utility);
  write_at(utility.console, 14, 1, records::year_in_use);
  utility_pause(utility);
  blank_row(utility.console, 14);
}

bool old_file_in_use(Utility& utility, std::string_view year) {
  const Answers& answers = utility.answers;
  const std::string name = old_file_name(answers.old_drive, answers.old_path, year);
  // A missing file counts as free and is not opened.
  if (!utility.files.exists(name)) return false;
  machine::DiskFile file = utility.files.open(name, machine::OpenMode::read);
  // The attempt itself is the test: a refused lock means the file is in use.
  return !file.lock();
}

}  // namespace blotbook::converter
