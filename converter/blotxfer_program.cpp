#include "converter/blotxfer_program.h"

#include <optional>

#include "converter/batch_files.h"
#include "converter/batch_interpreter.h"
#include "converter/conversion.h"
#include "converter/file_names.h"
#include "converter/utility.h"
#include "machine/errors.h"

namespace blotbook::converter {
namespace {

// A conversion that cannot finish: why, below the confirmation, for one pause.
void refuse_conversion(Utility& utility, std::string_view reason) {
  utility_tone(utility);
  write_at(utility.console, 23, 1, reason);
  utility_pause(utility);
}

// Converts the old file, then puts the converted file in its place with a batch file,
// its files locked throughout. False when another program holds one of them, to ask
// again; a conversion refused is over.
bool convert_and_replace(Utility& utility) {
  const Answers& answers = utility.answers;
  const bool delete_old_file = answers.delete_answer == "Y";
  const std::string old_file = old_file_name(answers.old_drive, answers.old_path, answers.year);
  const std::string temporary_file =
      temporary_file_name(answers.new_drive, answers.new_path, answers.year);
  const std::string new_file = new_file_name(answers.new_drive, answers.new_path, answers.year);
  const std::string kept_old_file =
      delete_old_file ? std::string()
                      : kept_old_file_name(answers.old_drive, answers.old_path, answers.year);
  std::optional<Conversion> conversion;
  try {
    conversion.emplace(utility.files,
                       ConversionNames{old_file, temporary_file, new_file, kept_old_file});
  } catch (const machine::FileInUse&) {
    refuse_year_in_use(utility);
    return false;
  } catch (const ConversionRefused& refusal) {
    refuse_conversion(utility, refusal.what());
    return true;
  }
  conversion->convert();
  utility.console.tone(500, 20);

  const BatchFile batch = batch_file(delete_old_file, old_file, temporary_file);
  bool failed =
      run_batch_file(utility.console, utility.files, write_batch_file(utility.files, batch));
  failed = run_command(utility.console, utility.files, batch.delete_line) || failed;
  // The selection menu clears the screen at once: what went wrong must be seen first.
  if (failed) utility_pause(utility);
  return true;
}

void run(Utility& utility) {
  utility.console.colours(0, 3, 3);
  show_opening_screens(utility);
  for (;;) {
    do {
      ask_questions(utility);
    } while (!confirmed(utility) || !convert_and_replace(utility));
    if (!another_conversion(utility)) break;
    utility.first_pass = false;
  }
  show_closing_banner(utility);
}

}  // namespace

int run_blotxfer(machine::Machine& machine) {
  Utility utility(machine);
  try {
    run(utility);
    return 0;
  } catch (const machine::FatalError& error) {
    utility.console.show_fatal_error(error.what(), error.concerning());
    throw;
  }
}

}  // namespace blotbook::converter
