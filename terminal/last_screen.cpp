/*
 * Reads screen memory as pairs of bytes, the character and then its attribute. A first pass goes
 * up from the bottom to find the last row worth showing; a second writes the rows above and
 * including it, with a colour code only where the attribute changes.
 */
#include "terminal/last_screen.h"

#include "text/code_page_437.h"

namespace blotbook::terminal {
namespace {

std::string sgr_of(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = foreground_of(attribute);
  const int background = background_of(attribute);
  const bool bright = foreground >= 8;
  // The leading 0 clears bold, blink and reverse left by the cell before.
  std::string codes = "\x1b[0";
  if (depth == ColourDepth::none) {
    if (bright) codes += ";1";
    // Only black or dark grey text on a coloured background is reversed: 0x30 gives ";7", 0xCF
    // does not.
    if (background != 0 && (foreground & 7) == 0) codes += ";7";
  } else {
    if (bright && depth == ColourDepth::eight) codes += ";1";
    // Bright white is 97 with sixteen colours, but bold plus 37 with eight.
    const int base = bright && depth == ColourDepth::sixteen ? 90 : 30;
    codes += ";" + std::to_string(base + ansi_colour(foreground));
    codes += ";" + std::to_string(40 + ansi_colour(background));
  }
  if (blinks(attribute)) codes += ";5";
  return codes + "m";
}

bool blank_row(const std::array<std::uint8_t, machine::screen_bytes>& screen, int row) {
  for (int column = 1; column <= machine::screen_columns; ++column) {
    if (screen[machine::cell_offset(row, column)] != ' ') return false;
  }
  return true;
}

}  // namespace

std::string last_screen_text(const std::array<std::uint8_t, machine::screen_bytes>& screen,
                             ColourDepth depth) {
  int last_row = machine::screen_rows;
  while (last_row > 0 && blank_row(screen, last_row)) --last_row;
  // Starts at the left edge wherever the cursor was left.
  std::string text = "\r";
  for (int row = 1; row <= last_row; ++row) {
    // No attribute equals -1, so each row sends its colours again after the reset that ended the
    // row before.
    int shown_attribute = -1;
    for (int column = 1; column <= machine::screen_columns; ++column) {
      const std::size_t offset = machine::cell_offset(row, column);
      const std::uint8_t attribute = screen[offset + 1];
      if (attribute != shown_attribute) {
        text += sgr_of(attribute, depth);
        shown_attribute = attribute;
      }
      text += text::utf8_of(text::unicode_of_code_page_437(screen[offset]));
    }
    text += "\x1b[0m\n";
  }
  return text;
}

}  // namespace blotbook::terminal
