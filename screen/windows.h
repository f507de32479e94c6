#pragma once

#include <cstdint>

#include "screen/toolkit.h"

namespace blotbook::screen {

// Saves the screen under the box and its shadow margin (one row below, two columns to the
// right) in the window pool, then draws the box framed in the border style, filled with
// spaces, every cell in the attribute's low byte; shadow 1 dims the margin. Does nothing
// when the pool has no room or the box has fewer than two rows or two columns.
void WINOPEN(Toolkit& toolkit, std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
             std::int16_t& right, std::int16_t& attribute, std::int16_t& style,
             std::int16_t& shadow);

// Puts back the most recently saved window and forgets it. Does nothing when no window is
// saved.
void WINCLOSE(Toolkit& toolkit);

}  // namespace blotbook::screen
