#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host_files.h"
#include "testing/recording_machine.h"
#include "testing/screen_checks.h"

namespace blotbook::testing {

// Whether another program could open the year's file now: no store holds its lock (a
// file that does not exist is free).
bool year_free(const machine::HostFiles& files, std::string_view dos_name);

// A recording machine that also notes, each time the program waits, whether the year's
// file was free then, so a test sees on which screens an operation has its year open.
class YearWatchingMachine : public RecordingMachine {
 public:
  struct Wait {
    Screen screen;
    bool year_free;
  };

  using RecordingMachine::RecordingMachine;

  void idle(std::optional<std::chrono::milliseconds> timeout) override;

  // Whether the year was free on the last screen waited on that held the text at that
  // place; nothing when no screen held it.
  std::optional<bool> year_free_showing(int row, int column, std::string_view text) const;

  std::string year_file = "ARREST91.DAT";  // the DOS name watched
  std::vector<Wait> waits;
};

}  // namespace blotbook::testing
