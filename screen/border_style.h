#pragma once

#include <cstdint>

namespace blotbook::screen {

// The six frame characters of a border style (code page 437); the solid style has
// different horizontal characters along its top and bottom.
struct BorderStyle {
  std::uint8_t top_horizontal;
  std::uint8_t bottom_horizontal;
  std::uint8_t vertical;
  std::uint8_t top_left;
  std::uint8_t top_right;
  std::uint8_t bottom_right;
  std::uint8_t bottom_left;
};

// Styles 1 to 5; any other number gives a frame of spaces.
BorderStyle border_style(std::int16_t style);

}  // namespace blotbook::screen
