#pragma once

#include <string>

namespace blotbook::terminal {

// Throws std::runtime_error when the terminal type is unknown to the system or cannot
// place the cursor (TERM=dumb): the program would run blind on it.
void refuse_unusable_terminal();

// The message for a terminal type the curses library cannot start on.
std::string unusable_terminal_message();

}  // namespace blotbook::terminal
