#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/memory_disk.h"
#include "machine/scripted_machine.h"
#include "records/case_record.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {

// The six items of BLOTBOOK.DEF, one a line.
struct SettingsFile {
  std::string colour_flag = "1";
  std::string reserved = "0";
  std::string owner_second_part = "SMITH";
  std::string owner_first_part = "JOHN";
  std::string data_path;
  std::string installation_date = "03-15-1991";
};

// The text of a BLOTBOOK.DEF holding these items.
std::string settings_text(const SettingsFile& settings);

// Types each key a second after the one before, as a person does: a timed wait of the
// program (the menu's, a pause) then never takes several keys at once, and every screen
// that waits for a key is drawn.
void type_paced(machine::ScriptedMachine& machine, std::string_view keys);

// Makes the machine work in /work of a disk in memory, with drive C: there too, and puts
// the default BLOTBOOK.DEF there when it has none.
void work_on(machine::ScriptedMachine& machine, machine::MemoryDisk& disk);

// An active case with every field filled the way adding it would.
records::CaseRecord make_case(int number, std::string_view name, char status = 'Y');

// A text cut or padded with blanks to a width.
std::string pad(std::string_view text, std::size_t width);

// An old 235-byte record of a case, as BLOTXFER reads them.
std::string old_case(char status, std::string_view number, std::string_view name);

// One whole BLOTBOOK run on the scripted machine in a fresh directory that already holds
// the default BLOTBOOK.DEF: script the machine, run, then look at screen, files, printer.
struct Scenario {
  enum class Ending { not_run, quit, script_exhausted, fatal_error, interrupted };

  Scenario();

  void write_settings(const SettingsFile& settings);
  // A data file (a name below the directory, "/" between folders) of these records.
  void write_data_file(std::string_view name, const std::vector<records::CaseRecord>& records);
  std::string data_file_bytes(std::string_view name) const;
  // The file's whole records.
  std::vector<records::CaseRecord> records(std::string_view name) const;

  // Runs BLOTBOOK with a command line until it ends or the script runs out.
  Ending run(std::string_view command_line = "");

  TemporaryDirectory directory;
  machine::ScriptedMachine machine;
  Ending ending = Ending::not_run;
  int exit_status = 0;           // of a run that ended by Quit or the fatal error stop
  std::string fatal_concerning;  // what the fatal error stop said it concerns
};

}  // namespace blotbook::testing
