/*
 * Notes the screen each time the program waits, before the scripted wait runs, and searches those
 * notes afterwards.
 */
#include "testing/recording_machine.h"

#include <algorithm>

namespace blotbook::testing {

void RecordingMachine::idle(std::optional<std::chrono::milliseconds> timeout) {
  // Repeated waits on an unchanged screen share one entry, which keeps its first cursor and time
  // and becomes timed if any of them had a deadline.
  if (shown.empty() || shown.back().screen != screen) {
    shown.push_back({screen, cursor, clock_milliseconds, tones.size(), timeout.has_value()});
  } else if (timeout) {
    shown.back().timed = true;
  }
  ScriptedMachine::idle(timeout);
}

bool RecordingMachine::paused_showing(int row, int column, std::string_view text) const {
  return std::any_of(shown.begin(), shown.end(), [&](const Shown& moment) {
    return moment.timed &&
           text_at(moment.screen, row, column, static_cast<int>(text.size())) == text;
  });
}

const Screen* RecordingMachine::last_showing(std::string_view text) const {
  for (auto moment = shown.rbegin(); moment != shown.rend(); ++moment) {
    for (int number = 1; number <= machine::screen_rows; ++number) {
      if (text_at(moment->screen, number, 1, machine::screen_columns).find(text) !=
          std::string::npos) {
        // Points into shown, so a later wait that adds a screen can invalidate it.
        return &moment->screen;
      }
    }
  }
  return nullptr;
}

}  // namespace blotbook::testing
