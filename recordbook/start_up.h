#pragma once

#include "console/console.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// From program start to the first menu background screen: the settings read, both title
// screens with their tones and pauses, and the working-year flags cleared. A data path that
// is a database's URI is checked first: one holding a password is the fatal stop, and its
// years are readied by `database_years`, when given, and opened through it from then on.
void start_up(Session& session, const DatabaseYears& database_years = {});

// The screen behind the menu bar, rows 3 to 24, left in brown on blue.
void draw_menu_background(console::Console& console);

}  // namespace blotbook::recordbook
