// blotxfer: converts a year's data file of the older record format, on the terminal.
#include <cstdio>
#include <string_view>

#include "converter/blotxfer_program.h"
#include "programs/host_terminal.h"
#include "programs/standard_options.h"

namespace {

constexpr const char* usage = R"(Usage: blotxfer
Converts a year's BLOTBOOK data file of the older 235-byte record format into the
current 339-byte format, then renames or deletes the data files as chosen. It asks
for the old and new places and the year on the screen.

  -h, --help     show this help and exit
  -V, --version  show the version and exit

Environment:
  BLOTBOOK_DRIVE_X   the directory that drive letter X: (A to Z) stands for in the
                     places asked for; a drive with no such setting does not exist
  BLOTBOOK_SOUND     where tones sound: auto (the default), server, bell, off or
                     wav:FILE (see the README)
)";

}  // namespace

int main(int argc, char** argv) {
  // Options are looked for before the arguments are counted, so blotxfer x --help shows the help
  // instead of the complaint below.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (blotbook::programs::answered_standard_option(argument, "blotxfer", usage)) return 0;
  }
  // Any argument still here is refused before the terminal is taken over, so the message lands on
  // an ordinary screen and the status is 2, apart from the statuses of a run.
  if (argc > 1) {
    std::fputs("blotxfer: takes no arguments (see blotxfer --help)\n", stderr);
    return 2;
  }
  return blotbook::programs::run_on_host_terminal(
      "blotxfer", [](blotbook::machine::Machine& machine) {
        // The lambda captures nothing, as the places and the year are asked for on the screen; its
        // result goes back as the exit status.
        return blotbook::converter::run_blotxfer(machine);
      });
}
