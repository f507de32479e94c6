#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {

// Every timed message lasts one pause: more than 4 seconds on the time-of-day clock.
inline void pause(console::Console& console) {
  console.pause(4.0);
}

// Sounded when an answer is refused and asked again.
inline void error_tone(console::Console& console) {
  console.tone(400, 10);
}

// Black on cyan with a cyan border: the colours of every operation screen.
inline void application_colours(console::Console& console) {
  console.colours(0, 3, 3);
}

// A text written at a row and column of the screen.
struct PlacedText {
  int row;
  int column;
  std::string_view text;
};

// Writes a text from a given row and column (the console's fit rule still applies).
inline void write_at(console::Console& console, int row, int column, std::string_view text,
                     bool end_line = false) {
  console.locate(row, column);
  console.write(text, end_line);
}

inline void write_at(console::Console& console, const PlacedText& placed, bool end_line = false) {
  write_at(console, placed.row, placed.column, placed.text, end_line);
}

// Writes count blanks from a given row and column, clearing that part of the row.
inline void blank_at(console::Console& console, int row, int column, int count,
                     bool end_line = false) {
  write_at(console, row, column, std::string(static_cast<std::size_t>(count), ' '), end_line);
}

// A typed text as the screens echo it: whole when it fits one row of the screen, else its
// first 80 characters, so a very long answer never spills over more than the next row.
inline std::string_view shown_text(std::string_view text) {
  return text.substr(0, 80);
}

// Waits for one of two keys, letters in either case, ignoring all others; true for the first.
inline bool first_of_two_keys(console::Console& console, machine::Key first, machine::Key second) {
  for (;;) {
    machine::Key key = console.wait_key();
    if (!key.is_extended()) key = text::upper(key.character());
    if (key == first) return true;
    if (key == second) return false;
  }
}

}  // namespace blotbook::recordbook
