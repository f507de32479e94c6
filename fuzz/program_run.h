#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_directory.h"
#include "machine/errors.h"
#include "testing/memory_disk.h"
#include "testing/scripted_machine.h"

namespace blotbook::fuzz {

// The scripted machine of a whole-program run: it notes which of the watched texts its
// screen showed when a key was read, and ends a run that keeps waiting a minute on its
// clock after the script ran out.
class WatchingMachine : public testing::ScriptedMachine {
 public:
  // Working in the scratch directory.
  WatchingMachine(std::vector<std::string_view> watched, ScratchDirectory& scratch);

  std::optional<machine::Key> read_key() override;
  // Whether the screen showed the watched text at some key read.
  bool shown(std::string_view text) const;

 private:
  void look_at_screen();

  std::vector<std::string_view> watched_;
  std::vector<bool> shown_;
};

// Runs a program to its end, its fatal error stop, a Ctrl-C or the end of its script.
template <typename Program>
void run_to_end(Program program) {
  try {
    program();
  } catch (const testing::ScriptExhausted&) {
  } catch (const machine::Interrupted&) {
  } catch (const machine::FatalError&) {
  }
}

// Every file below a directory of the disk.
std::vector<std::filesystem::path> files_below(const testing::MemoryDisk& disk,
                                               const std::filesystem::path& directory);

}  // namespace blotbook::fuzz
