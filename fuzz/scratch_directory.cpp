/*
 * Lays out the work folder and four drive folders on the memory disk, and checks that nothing
 * appeared beside them.
 */
#include "fuzz/scratch_directory.h"

#include <string>

namespace blotbook::fuzz {
namespace {

constexpr char drive_letters[] = "ABCD";

}  // namespace

ScratchDirectory::ScratchDirectory() {
  disk.add_directory("/work");
  // The view stops before the array's terminating zero, so no drive is made for it.
  for (const char letter : std::string_view(drive_letters)) {
    files.drives[letter] = std::filesystem::path("/drives") / std::string(1, letter);
    disk.add_directory(files.drives[letter]);
  }
}

bool ScratchDirectory::holds_only_scratch() const {
  for (const std::string& name : disk.names("/")) {
    if (name != "work" && name != "drives") return false;
  }
  for (const std::string& name : disk.names("/drives")) {
    if (name.size() != 1 || std::string_view(drive_letters).find(name[0]) == std::string::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace blotbook::fuzz
