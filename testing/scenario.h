#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "host/host_disk.h"
#include "machine/errors.h"
#include "recordbook/session.h"
#include "recordbook/working_year.h"
#include "records/case_record.h"
#include "records/year_store.h"
#include "records/yearly_data_file.h"
#include "settings/settings.h"
#include "testing/case_builder.h"
#include "testing/memory_disk.h"
#include "testing/recording_machine.h"
#include "testing/screen_checks.h"
#include "testing/scripted_machine.h"
#include "testing/temporary_directory.h"
#include "testing/year_watching_machine.h"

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
void type_paced(testing::ScriptedMachine& machine, std::string_view keys);

// The disk, with the default BLOTBOOK.DEF in /work when it has none there.
testing::MemoryDisk& with_default_settings(testing::MemoryDisk& disk);

// A scripted machine of this type working in /work of a disk in memory, with drive C:
// there too, and the default BLOTBOOK.DEF there when the disk has none.
template <typename Machine = ScriptedMachine>
struct WorkingOn : Machine {
  explicit WorkingOn(testing::MemoryDisk& disk)
      : Machine(with_default_settings(disk), "/work", {{'C', "/work"}}) {}
};

// How a whole run of a program ended.
enum class Ending { not_run, quit, script_exhausted, fatal_error, interrupted };

// The program a scenario runs.
enum class Program { blotbook, blotxfer };

// Runs the program (BLOTBOOK with a command line, its database's years opened by the
// opener) until it ends or the script runs out; an ending by the fatal error stop gives
// exit status 1 and what it said it concerns.
Ending run_program(Program program, testing::ScriptedMachine& machine,
                   std::string_view command_line, int& exit_status, std::string& fatal_concerning,
                   records::YearStoreOpener database_opener = {});

// The drives of a scenario's program: each at a folder below its directory ("" for the
// directory itself), and BLOTXFER's C: at the directory.
machine::HostFiles::Drives scenario_drives(Program program, const TemporaryDirectory& directory,
                                           const std::map<char, std::string>& folders);

// A program on a scripted machine in a fresh directory: BLOTBOOK with the default
// BLOTBOOK.DEF there, or BLOTXFER with drive C: there. BLOTBOOK runs whole, or one of its
// operations runs on a session whose owner is JOHN SMITH and whose working year 1991 is
// already chosen, so that it opens ARREST91.DAT without asking (an operation on the
// working year is given its store as the dispatch gives it). Script the machine, run,
// then look at the screen, the files and the printer.
template <typename Machine = RecordingMachine>
struct Scenario {
  // Further drives at folders below the directory ("" for the directory itself).
  explicit Scenario(Program program = Program::blotbook,
                    const std::map<char, std::string>& drive_folders = {})
      : program(program),
        machine(host::host_disk(), directory.path(),
                scenario_drives(program, directory, drive_folders)) {
    if (program == Program::blotbook) write_settings({});
    session.working_year = {"1991", true, false};
  }

  void write_settings(const SettingsFile& settings) const {
    directory.write("BLOTBOOK.DEF", settings_text(settings));
  }

  // Keeps the session's year files under the data path.
  void keep_year_files_under(const std::string& data_path) {
    session.settings.data_path = data_path;
    session.open_year_store = records::year_file_opener(machine.files, data_path);
  }

  // Keeps the years in the database at the URI, the data path of BLOTBOOK.DEF and of the
  // session, whose years the opener opens.
  void keep_years_in(const std::string& uri, records::YearStoreOpener opener) {
    write_settings({.data_path = uri});
    session.settings.data_path = uri;
    session.open_year_store = opener;
    database_opener = std::move(opener);
  }

  // A data file (a name below the directory, "/" between folders) of these records.
  void write_data_file(std::string_view name, const std::vector<records::CaseRecord>& cases) const {
    directory.write(name, year_file_bytes(cases));
  }
  // ARREST91.DAT holding these cases as entries 1, 2, ...
  void write_cases(const std::vector<records::CaseRecord>& cases) const {
    write_data_file("ARREST91.DAT", cases);
  }
  // ARREST91.DAT holding filled cases 1 to count, the listed ones deleted.
  void write_cases(int count, const std::vector<int>& deleted_entries = {}) const {
    std::vector<records::CaseRecord> cases;
    for (int entry = 1; entry <= count; ++entry) {
      const bool gone =
          std::find(deleted_entries.begin(), deleted_entries.end(), entry) != deleted_entries.end();
      cases.push_back(gone ? deleted(filled_case(entry)) : filled_case(entry));
    }
    write_cases(cases);
  }

  std::string file_bytes(std::string_view name = "ARREST91.DAT") const {
    return directory.read(name);
  }
  // The file's whole records.
  std::vector<records::CaseRecord> records(std::string_view name = "ARREST91.DAT") const {
    return year_file_cases(file_bytes(name));
  }
  // Whether another program could open the year's file now: no store holds its lock.
  bool year_free(std::string_view name = "ARREST91.DAT") const {
    return testing::year_free(machine.files, name);
  }
  // Entry n of ARREST91.DAT as stored.
  std::string record_bytes(int entry) const {
    return file_bytes().substr(static_cast<std::size_t>(entry - 1) * records::record_size,
                               records::record_size);
  }

  // Whether the screen holds the text at that place; says what is there when not.
  ::testing::AssertionResult shows(int row, int column, std::string_view text) const {
    return testing::shows(machine.screen, row, column, text);
  }

  // Runs the whole program until it ends or the script runs out.
  Ending run(std::string_view command_line = "") {
    ending =
        run_program(program, machine, command_line, exit_status, fatal_concerning, database_opener);
    return ending;
  }

  // Runs an operation on the session until it returns or the script runs out; true when
  // it returned.
  template <typename Operation>
  requires std::invocable<Operation, recordbook::Session&>
  bool run(Operation operation) {
    try {
      operation(session);
      return true;
    } catch (const testing::ScriptExhausted&) {
      return false;
    }
  }
  // Runs an operation on the working year as the dispatch does: the selection opens the
  // year's store for it, closed when it ends. True when it returned.
  bool run(recordbook::YearOperation operation) {
    return run([&](recordbook::Session& on) { recordbook::run_in_working_year(on, operation); });
  }
  // Runs an operation that is left waiting for input once the script runs out.
  template <typename Operation>
  void run_until_script_ends(Operation operation) {
    EXPECT_FALSE(run(operation)) << machine.screen_dump();
  }

  const Program program;
  TemporaryDirectory directory;
  Machine machine;
  console::Console console{machine};
  // Owned by JOHN SMITH, monochrome, its years in the directory.
  recordbook::Session session{
      console, {0, "", "SMITH", "JOHN", "", ""}, records::year_file_opener(machine.files, "")};
  records::YearStoreOpener database_opener;  // of the whole program's runs
  Ending ending = Ending::not_run;
  int exit_status = 0;           // of a run that ended by Quit or the fatal error stop
  std::string fatal_concerning;  // what the fatal error stop said it concerns
};

}  // namespace blotbook::testing
