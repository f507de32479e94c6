#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "records/year_store.h"
#include "settings/settings.h"

namespace blotbook::recordbook {

// The working year and its two flags.
struct WorkingYear {
  std::string year;       // as typed, upper-cased
  bool chosen = false;    // a year has been confirmed and its store opened
  bool changing = false;  // Change Working Year under way: the selection ends at the menu
};

// Readies the years of the database at a data path's URI and gives their opener; asked once,
// at start-up, so that a module missing, damaged or of another version stops the program
// before its titles. Throws machine::FatalError.
using DatabaseYears = std::function<records::YearStoreOpener(std::string_view uri)>;

// What BLOTBOOK keeps from one operation to the next; each operation receives it by
// reference and passes the cases it reads to its own parts as arguments. The working
// year's store is not kept here: it is open only while an operation runs, in the scope
// of that operation (see open_working_year).
struct Session {
  // A session whose years are the year files on the console's machine, or, when the data
  // path is a database's URI, the years that `database_opener` opens.
  explicit Session(console::Console& console, records::YearStoreOpener database_opener = {});

  console::Console& console;
  settings::Settings settings;
  WorkingYear working_year;
  // Opens a year's store from the data path and the year.
  records::YearStoreOpener open_year_store;
  // The entry the last operation read or wrote, 0 at start-up and kept across a change
  // of year: Enter alone in the screen listing and adjudication steps on from it.
  std::int16_t current_entry = 0;
};

}  // namespace blotbook::recordbook
