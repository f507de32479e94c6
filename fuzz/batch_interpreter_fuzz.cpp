// The batch interpreter on any batch lines, typed at its prompt or run from a batch file,
// among a few files in the scratch directory: it deletes and renames, never creates.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "converter/batch_interpreter.h"
#include "fuzz/file_guard.h"
#include "fuzz/key_script.h"
#include "fuzz/program_run.h"
#include "fuzz/scratch_directory.h"
#include "machine/errors.h"
#include "testing/scripted_machine.h"

namespace {

using namespace blotbook;

void make_files(testing::MemoryDisk& disk) {
  for (const char* path : {"/work/ARREST91.DAT", "/work/arrest91.tmp", "/work/DELETEIT.BAT",
                           "/drives/C/POLICE/ARREST91.DAT", "/drives/D/Arrest90.Old"}) {
    disk.add_file(path, path);
  }
}

}  // namespace

// Bit 0 of the first byte picks the mode and the remaining bytes are the batch text. A FatalError
// from the interpreter is an accepted outcome, after which the checks at the end still run; a
// broken rule aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool from_batch_file = data[0] & 1;
  const std::string text =
      fuzz::contained(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  make_files(scratch.disk);
  if (from_batch_file) scratch.disk.add_file("/work/FUZZ.BAT", text);

  testing::ScriptedMachine machine(scratch.disk, fuzz::ScratchDirectory::work, scratch.drives);
  console::Console console(machine);
  // Counted after FUZZ.BAT is added, so that file belongs to the baseline and does not look like
  // one the interpreter created.
  const std::size_t before = fuzz::files_below(scratch.disk, "/").size();
  try {
    if (from_batch_file) {
      converter::run_command(console, machine.files, "fuzz");
    } else {
      std::size_t start = 0;
      // When no newline is left, find gives npos and min turns it into the text's size. For A,
      // newline, B the lines start at 0 and 2, then start becomes 4 and the loop ends. The <= lets
      // an empty text run as one empty line.
      while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        converter::run_command(console, machine.files,
                               std::string_view(text).substr(start, end - start));
        start = end + 1;
      }
    }
  } catch (const machine::FatalError&) {
  }
  if (fuzz::files_below(scratch.disk, "/").size() > before) std::abort();
  if (!scratch.holds_only_scratch() || scratch.disk.open_handles() != 0) std::abort();
  return 0;
}
