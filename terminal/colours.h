#pragma once

#include <cstdint>

namespace blotbook::terminal {

// How many colours the terminal shows.
enum class ColourDepth { none, eight, sixteen };

// The ANSI (and curses) colour number of a PC colour 0-7: PC 1 is blue, ANSI 1 red.
constexpr int ansi_colour(int pc_colour) {
  constexpr int colours[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return colours[pc_colour & 7];
}

// The parts of a PC attribute byte: background * 16 + foreground, bit 7 blink.
constexpr int foreground_of(std::uint8_t attribute) {
  return attribute & 0x0F;
}
constexpr int background_of(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
constexpr bool blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

}  // namespace blotbook::terminal
