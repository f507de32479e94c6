#pragma once

#include "console/console.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// From program start to the first menu background screen: the settings read, both title
// screens with their tones and pauses; gives the session of the run, no year chosen. A data
// path that is a database's URI is checked first: one holding a password is the fatal
// stop, and its years are readied by `database_years`, when given, and opened through it;
// else the session's years are the year files on the console's machine.
Session start_up(console::Console& console, const DatabaseYears& database_years = {});

// The screen behind the menu bar, rows 3 to 24, left in brown on blue.
void draw_menu_background(console::Console& console);

}  // namespace blotbook::recordbook
