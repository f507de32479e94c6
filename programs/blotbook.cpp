// blotbook: the record book, on the terminal.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <ext/stdio_sync_filebuf.h>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/drive_mappings.h"
#include "host/host_disk.h"
#include "host/signals_ending_wait.h"
#include "host/terminating_signal.h"
#include "host/working_directory.h"
#include "machine/host_files.h"
#include "programs/department_module_loader.h"
#include "programs/host_terminal.h"
#include "programs/standard_options.h"
#include "recordbook/blotbook_program.h"
#include "recordbook/database_wait.h"
#include "settings/setup.h"

namespace {

// Written out with fwrite by answered_standard_option, so a percent sign needs no escape. The raw
// string starts on the line of its first words and closes after a line end, so help begins without
// a blank line and leaves the shell's prompt on a line of its own.
constexpr const char* usage = R"(Usage: blotbook [IM] [BW]
       blotbook --setup
A record book for a law enforcement officer: arrest cases, one data file per year,
added, edited, adjudicated, deleted, viewed, printed and searched from a menu bar.
Run it in a directory holding its settings file BLOTBOOK.DEF, on a terminal of at
least 80 columns by 24 rows. F1 at the menu shows help; Ctrl-C ends the program,
Ctrl-Z stops it until fg.

Options, found anywhere on the command line in either case:
  IM             use the menu with the keyboard only, not the mouse
  BW             black and white text colours for the first menu
  --setup        ask for the settings and write BLOTBOOK.DEF in this directory
  -h, --help     show this help and exit
  -V, --version  show the version and exit

Environment:
  BLOTBOOK_PRINTER   where printed listings go: a file or device path, appended to,
                     or |command to pipe each listing into a command (|lp -d NAME);
                     unset: appended to BLOTBOOK.PRN in the current directory
  BLOTBOOK_DRIVE_X   the directory that drive letter X: (A to Z) stands for in the
                     data path; a drive with no such setting does not exist
  BLOTBOOK_SOUND     where tones sound: auto (the default), server, bell, off or
                     wav:FILE (see the README)
)";

// Today as mm-dd-yyyy, the installation date that --setup offers.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the struct given to it and converts to the local time zone, so the date
  // offered is the user's own and not the one in UTC.
  localtime_r(&now, &local);
  char text[16];
  // Ten characters and the ending null, as in 03-07-2024, fit in the 16 bytes; with too little
  // room strftime would leave the contents unspecified.
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// Runs the setup on plain standard input and output, without run_on_host_terminal; what run_setup
// returns becomes the exit status.
int set_up() {
  const blotbook::machine::HostFiles files(blotbook::host::host_disk(),
                                           blotbook::host::working_directory(),
                                           blotbook::host::drives_from_environment());
  // Standard input and output as std::cin and std::cout see them, made only for the setup, so
  // that an ordinary start constructs no stream and no locale.
  __gnu_cxx::stdio_sync_filebuf<char> input(stdin);
  __gnu_cxx::stdio_sync_filebuf<char> output(stdout);
  // The streams only point to the two buffers, which must outlive them: declared first, they are
  // destroyed last.
  std::istream in(&input);
  std::ostream out(&output);
  // The database is tried with the ending signals only noted, so that they end its wait.
  const auto try_database = [](std::string_view uri,
                               const std::function<void(bool)>& show_waiting) {
    // Lives for one try only, and until the probe has returned, since the wait made from it is in
    // use for that long.
    const blotbook::host::SignalsEndingWait signals;
    return blotbook::programs::department_module_probe(uri, signals.wait(show_waiting));
  };
  return blotbook::settings::run_setup(in, out, files, today(), try_database);
}

}  // namespace

// Arguments are taken in order, and the first that asks for help, the version or the setup
// decides: --setup --help runs the setup, and IM --setup does too, dropping the IM. Whatever else
// is given goes to run_blotbook as one line.
int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (blotbook::programs::answered_standard_option(argument, "blotbook", usage)) return 0;
    if (argument == "--setup") return set_up();
    // The first argument gets no blank in front, so IM and BW as two arguments become "IM BW".
    if (i > 1) command_line += ' ';
    command_line += argument;
  }
  return blotbook::programs::run_on_host_terminal(
      "blotbook", [&](blotbook::machine::Machine& machine) {
        // The department database's waits end as the terminal's do: on its signals' wake-up
        // and on Ctrl-C typed.
        const std::vector<int> wakes = {blotbook::host::terminating_signal_wake_descriptor(),
                                        STDIN_FILENO};
        // Must outlast the function passed below, which holds it by reference; as a local of this
        // callback it lasts until run_blotbook has returned.
        const blotbook::machine::OutsideWait wait =
            blotbook::recordbook::database_wait(machine, wakes);
        return blotbook::recordbook::run_blotbook(
            machine, command_line, [&wait](std::string_view uri) {
              // The module is loaded within this call and not at the start, so it costs nothing
              // until a database URI is opened.
              return blotbook::programs::department_module_years(uri, wait);
            });
      });
}
