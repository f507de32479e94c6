#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "testing/screen_checks.h"
#include "testing/scripted_machine.h"

namespace blotbook::testing {

// A scripted machine that keeps each screen the program waits on, so a test can see the
// screens that are gone by the end: the titles, the messages that stand for one pause.
class RecordingMachine : public testing::ScriptedMachine {
 public:
  struct Shown {
    Screen screen;
    machine::Cursor cursor;
    std::int64_t since_milliseconds;
    std::size_t tones_before;
    bool timed;  // the program waited on it with a deadline (a pause, a timed message)
  };

  using ScriptedMachine::ScriptedMachine;

  void idle(std::optional<std::chrono::milliseconds> timeout) override;

  // Whether some screen waited on with a deadline held the text at that place.
  bool paused_showing(int row, int column, std::string_view text) const;
  // The last screen that held the text anywhere; nullptr when none did.
  const Screen* last_showing(std::string_view text) const;

  std::vector<Shown> shown;
};

}  // namespace blotbook::testing
