/*
 * Lays out a fresh disk in memory for a fuzz run and tells whether stray names appeared beside its
 * folders.
 */
#include "fuzz/scratch_directory.h"

#include <string>

namespace blotbook::fuzz {
namespace {

constexpr char drive_letters[] = "ABCD";

machine::HostFiles::Drives scratch_drives() {
  machine::HostFiles::Drives drives;
  // The view stops before the array's closing null, which would otherwise become a fifth drive.
  for (const char letter : std::string_view(drive_letters)) {
    drives[letter] = std::filesystem::path("/drives") / std::string(1, letter);
  }
  return drives;
}

}  // namespace

ScratchDirectory::ScratchDirectory() : drives(scratch_drives()) {
  disk.add_directory(work);
  for (const auto& [letter, directory] : drives) disk.add_directory(directory);
}

bool ScratchDirectory::holds_only_scratch() const {
  for (const std::string& name : disk.names("/")) {
    if (name != "work" && name != "drives") return false;
  }
  for (const std::string& name : disk.names("/drives")) {
    // Length first: the letter alone would let a name like AB pass as drive A.
    if (name.size() != 1 || std::string_view(drive_letters).find(name[0]) == std::string::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace blotbook::fuzz
