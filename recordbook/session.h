#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

// What BLOTBOOK keeps from one operation to the next, made once the settings are read;
// each operation receives it by reference and passes the cases it reads to its own parts
// as arguments. The working year's store is not kept here: it is open only while an
// operation runs, in the scope of that operation (see open_working_year).
struct Session {
  Session(console::Console& console, settings::Settings settings,
          records::YearStoreOpener open_year_store)
      : console(console),
        settings(std::move(settings)),
        open_year_store(std::move(open_year_store)) {}

  console::Console& console;
  settings::Settings settings;
  // Opens a year's store of the settings' data path.
  records::YearStoreOpener open_year_store;
  WorkingYear working_year;
  // The entry the last operation read or wrote, 0 at start-up and kept across a change
  // of year: Enter alone in the screen listing and adjudication steps on from it.
  std::int16_t current_entry = 0;
};

}  // namespace blotbook::recordbook
