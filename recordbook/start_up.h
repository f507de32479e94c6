#pragma once

#include "console/console.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// From program start to the first menu background screen: the settings read, both title
// screens with their tones and pauses, and the working-year flags cleared.
void start_up(Session& session);

// The screen behind the menu bar, rows 3 to 24, left in brown on blue.
void draw_menu_background(console::Console& console);

}  // namespace blotbook::recordbook
