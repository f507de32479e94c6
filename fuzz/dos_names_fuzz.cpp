// DOS name resolution on any names and paths, inside a scratch directory with mapped
// drives and files of mixed case: a name resolves inside it or is not found.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/file_guard.h"
#include "fuzz/key_script.h"
#include "fuzz/scratch_directory.h"
#include "machine/errors.h"
#include "machine/host_files.h"

namespace {

using namespace blotbook;
namespace fs = std::filesystem;

// A folder tree whose names differ from what users type only in case.
void make_tree(testing::MemoryDisk& disk) {
  for (const char* path : {"/work/arrest91.dat", "/work/Police/data/ARREST90.DAT",
                           "/drives/C/CASES/Arrest91.Dat", "/drives/A/BLOTBOOK.DEF"}) {
    disk.add_file(path, "x");
  }
}

bool inside(const fs::path& directory, const fs::path& path) {
  const fs::path normal = path.lexically_normal();
  auto part = normal.begin();
  for (const fs::path& step : directory) {
    if (part == normal.end() || *part != step) return false;
    ++part;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  make_tree(scratch.disk);
  const machine::HostFiles& files = scratch.files;
  const std::string name =
      fuzz::contained(std::string_view(reinterpret_cast<const char*>(data), size));
  machine::fits_dos_name(name);
  const bool exists = files.exists(name);
  const bool directory_exists = files.directory_exists(name);
  if (exists && !directory_exists) std::abort();
  try {
    const fs::path path = files.resolve(name);
    if (!inside("/work", path) && !inside("/drives", path)) std::abort();
    if (!directory_exists) std::abort();
  } catch (const machine::FatalError& error) {
    if (directory_exists || std::string_view(error.what()) != machine::path_not_found) std::abort();
  }
  return 0;
}
