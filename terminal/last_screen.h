#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/machine.h"
#include "terminal/colours.h"

namespace blotbook::terminal {

// Screen memory as text for the terminal once curses has ended, so the last screen stays
// visible: its rows down to the last one that holds more than blanks, in UTF-8 glyphs with
// SGR colour codes, each ended by a reset and a newline, so what the program writes after
// it stands right below. With no colours, bright becomes bold and dark on light reverse.
std::string last_screen_text(const std::array<std::uint8_t, machine::screen_bytes>& screen,
                             ColourDepth depth);

}  // namespace blotbook::terminal
