/*
 * Sets up and runs a whole program for a test. with_default_settings() and scenario_drives()
 * prepare what the program finds on disk, type_paced() fills the script, and run_program() turns
 * the way the program stops, by return or by exception, into an Ending.
 */
#include "testing/scenario.h"

#include <utility>

#include "converter/blotxfer_program.h"
#include "recordbook/blotbook_program.h"

namespace blotbook::testing {

std::string settings_text(const SettingsFile& settings) {
  std::string text;
  for (const std::string* item :
       {&settings.colour_flag, &settings.reserved, &settings.owner_second_part,
        &settings.owner_first_part, &settings.data_path, &settings.installation_date}) {
    // An empty item still gets its line, so that the date stays sixth when data_path is empty.
    text += *item + "\r\n";
  }
  return text;
}

void type_paced(testing::ScriptedMachine& machine, std::string_view keys) {
  for (const char key : keys) machine.wait(std::chrono::seconds(1)).key(key);
}

testing::MemoryDisk& with_default_settings(testing::MemoryDisk& disk) {
  if (!disk.file("/work/BLOTBOOK.DEF")) disk.add_file("/work/BLOTBOOK.DEF", settings_text({}));
  return disk;
}

machine::HostFiles::Drives scenario_drives(Program program, const TemporaryDirectory& directory,
                                           const std::map<char, std::string>& folders) {
  machine::HostFiles::Drives drives;
  if (program == Program::blotxfer) drives['C'] = directory.path();
  // Applied after the default, so a C in the folders replaces BLOTXFER's own.
  for (const auto& [letter, folder] : folders) drives[letter] = directory.path() / folder;
  return drives;
}

Ending run_program(Program program, testing::ScriptedMachine& machine,
                   std::string_view command_line, int& exit_status, std::string& fatal_concerning,
                   records::YearStoreOpener database_opener) {
  recordbook::DatabaseYears database_years;
  // Without an opener database_years stays empty; with one, each call gets a copy of that opener,
  // whatever its argument.
  if (database_opener) {
    database_years = [opener = std::move(database_opener)](std::string_view) { return opener; };
  }
  try {
    exit_status = program == Program::blotxfer
                      ? converter::run_blotxfer(machine)
                      : recordbook::run_blotbook(machine, command_line, database_years);
    return exit_status == 0 ? Ending::quit : Ending::fatal_error;
  } catch (const testing::ScriptExhausted&) {
    // Here and on an interruption exit_status keeps the value the caller gave it.
    return Ending::script_exhausted;
  } catch (const machine::Interrupted&) {
    return Ending::interrupted;
  } catch (const machine::FatalError& error) {
    exit_status = 1;
    fatal_concerning = error.concerning();
    return Ending::fatal_error;
  }
}

}  // namespace blotbook::testing
