/*
 * Gives fuzz targets a scripted machine that remembers which watched texts have been on screen,
 * and a listing of the files on the memory disk. The screen is examined each time a key is
 * delivered, and a text once seen stays marked, so shown can be asked after the run ends.
 */
#include "fuzz/program_run.h"

#include <array>

namespace blotbook::fuzz {

namespace fs = std::filesystem;

// Virtual time a run may keep waiting once its script ran out.
constexpr std::int64_t longest_wait_after_script = 60 * 1000;

WatchingMachine::WatchingMachine(std::vector<std::string_view> watched, ScratchDirectory& scratch)
    : ScriptedMachine(scratch.disk, ScratchDirectory::work, scratch.drives),
      watched_(std::move(watched)),
      shown_(watched_.size(), false) {
  stuck_after_milliseconds = longest_wait_after_script;
}

std::optional<machine::Key> WatchingMachine::read_key() {
  const std::optional<machine::Key> key = ScriptedMachine::read_key();
  if (key) look_at_screen();
  return key;
}

void WatchingMachine::look_at_screen() {
  std::array<char, machine::screen_bytes / 2> characters;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Characters sit at the even offsets of the screen bytes. Copying them joins the rows end to
    // end, so a match may span a row break.
    characters[i] = static_cast<char>(screen[2 * i]);
  }
  const std::string_view text(characters.data(), characters.size());
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    if (!shown_[i] && text.find(watched_[i]) != std::string_view::npos) shown_[i] = true;
  }
}

bool WatchingMachine::shown(std::string_view text) const {
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    if (watched_[i] == text) return shown_[i];
  }
  return false;
}

std::vector<fs::path> files_below(const testing::MemoryDisk& disk, const fs::path& directory) {
  std::vector<fs::path> files;
  for (const std::string& name : disk.names(directory)) {
    const fs::path path = directory / name;
    // A name that yields no file is descended into as a directory, so the result lists files only
    // and an empty directory adds nothing.
    if (disk.file(path)) {
      files.push_back(path);
    } else {
      const std::vector<fs::path> below = files_below(disk, path);
      files.insert(files.end(), below.begin(), below.end());
    }
  }
  return files;
}

}  // namespace blotbook::fuzz
