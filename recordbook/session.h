#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "recordbook/settings.h"
#include "records/yearly_data_file.h"

namespace blotbook::recordbook {

// The working year and its two flags.
struct WorkingYear {
  std::string year;       // as typed, upper-cased
  bool chosen = false;    // a year has been confirmed and its file opened
  bool changing = false;  // Change Working Year under way: the selection ends at the menu
};

// What BLOTBOOK keeps from one operation to the next; each operation receives it by
// reference and passes the cases it reads to its own parts as arguments.
struct Session {
  explicit Session(console::Console& console) : console(console) {}

  console::Console& console;
  Settings settings;
  WorkingYear working_year;
  std::optional<records::YearlyDataFile> data_file;  // open only while an operation runs
  // The entry the last operation read or wrote, 0 at start-up and kept across a change
  // of year: Enter alone in the screen listing and adjudication steps on from it.
  std::int16_t current_entry = 0;
};

}  // namespace blotbook::recordbook
