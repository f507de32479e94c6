#include "screen/border_style.h"

#include <array>

namespace blotbook::screen {
namespace {

constexpr std::array<BorderStyle, 5> styles{{
    {205, 205, 186, 201, 187, 188, 200},  // double line
    {196, 196, 179, 218, 191, 217, 192},  // single line
    {205, 205, 179, 213, 184, 190, 212},  // double horizontal, single vertical
    {196, 196, 186, 214, 183, 189, 211},  // single horizontal, double vertical
    {223, 220, 219, 219, 219, 219, 219},  // solid blocks
}};

constexpr BorderStyle spaces{32, 32, 32, 32, 32, 32, 32};

}  // namespace

BorderStyle border_style(std::int16_t style) {
  if (style < 1 || style > static_cast<int>(styles.size())) return spaces;
  return styles[static_cast<std::size_t>(style - 1)];
}

}  // namespace blotbook::screen
