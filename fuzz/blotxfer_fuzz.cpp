// BLOTXFER as a whole on the scripted machine: a random old 1991 file on drive C: and a
// random script of keys and waits. After every run each file it left is the old file as
// it was, a batch file, or a file of whole new records, wherever on the disk in memory the
// typed names put it; the file guard keeps the host's own files out of reach.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "converter/blotxfer_program.h"
#include "fuzz/file_guard.h"
#include "fuzz/input_bytes.h"
#include "fuzz/key_script.h"
#include "fuzz/program_run.h"
#include "fuzz/scratch_directory.h"
#include "records/case_record.h"

namespace {

using namespace blotbook;

// Longest random old file: enough records for a block of conversion.
constexpr std::size_t longest_old_file = 8192;

bool is_batch_file(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".BAT";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::string old_file = input.text(input.number() % longest_old_file);

  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  fuzz::WatchingMachine machine({}, scratch);
  scratch.disk.add_file("/drives/C/ARREST91.DAT", old_file);
  fuzz::script_from(input, machine);

  fuzz::run_to_end([&] { converter::run_blotxfer(machine); });

  for (const std::filesystem::path& file : fuzz::files_below(scratch.disk, "/")) {
    if (is_batch_file(file)) continue;
    const std::string bytes = scratch.disk.file(file).value_or("");
    if (bytes != old_file && bytes.size() % records::record_size != 0) std::abort();
  }
  if (scratch.disk.open_handles() != 0) std::abort();
  return 0;
}
