#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "recordbook/settings.h"
#include "records/case_record.h"
#include "records/yearly_data_file.h"

namespace blotbook::recordbook {

// The working year and its two flags.
struct WorkingYear {
  std::string year;       // as typed, upper-cased
  bool chosen = false;    // a year has been confirmed and its file opened
  bool changing = false;  // Change Working Year under way: the selection ends at the menu
};

// Everything BLOTBOOK keeps for the run; each operation receives it by reference.
struct Session {
  explicit Session(console::Console& console) : console(console) {}

  console::Console& console;
  Settings settings;
  WorkingYear working_year;
  std::optional<records::YearlyDataFile> data_file;  // open only while an operation runs
  records::CaseRecord record;                        // the record buffer
  std::int16_t current_entry = 0;                    // shared by all operations
};

// Every timed message lasts one pause: more than 4 seconds on the time-of-day clock.
inline void pause(Session& session) {
  session.console.pause(4.0);
}

// Sounded when an answer is refused and asked again.
inline void error_tone(Session& session) {
  session.console.tone(400, 10);
}

// Black on cyan with a cyan border: the colours of every operation screen.
inline void application_colours(Session& session) {
  session.console.colours(0, 3, 3);
}

}  // namespace blotbook::recordbook
