// Writes a yearly data file of made-up cases for the demo directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "demo_data/sample_cases.h"
#include "host/host_disk.h"
#include "host/working_directory.h"
#include "machine/errors.h"
#include "machine/host_files.h"
#include "text/visible_text.h"

// The exit status is 0 when the file was written or help was asked for, 2 for a wrong command line
// and 1 when writing stopped with a fatal error.
int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists. A leading '-' marks an
  // option, never a file name.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: blotbook-demo-data FILE\n"
                 "Writes a yearly data file of made-up cases (ARREST91.DAT, say).\n");
    return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
  }
  blotbook::machine::HostFiles files(blotbook::host::host_disk(),
                                     blotbook::host::working_directory());
  try {
    blotbook::demo_data::write_sample_cases(files, argv[1], 36);
  } catch (const blotbook::machine::FatalError& error) {
    const std::string message = std::string(argv[1]) + ": " + error.what();
    // The message repeats the name as typed, so it is passed through visible_text before it is
    // printed.
    std::fprintf(stderr, "blotbook-demo-data: %s\n", blotbook::text::visible_text(message).c_str());
    return 1;
  }
  return 0;
}
