#pragma once

#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace blotbook::screen {

// One request to the mouse driver: function, b, c, d go in as AX, BX, CX, DX and the
// driver's registers come back in them. With enabled 0 nothing is asked or changed.
void MOUSECALL(Toolkit& toolkit, std::int16_t& function, std::int16_t& b, std::int16_t& c,
               std::int16_t& d, std::int16_t& enabled);

// Copies the text into consecutive cells from (row, column), each with the attribute's low
// byte; past column 80 it runs on in the next row. Cells outside the screen are not written.
void SCRWRITE(Toolkit& toolkit, std::string& text, std::int16_t& row, std::int16_t& column,
              std::int16_t& attribute);

// The adapter type code of the display.
void VIDEOTYPE(Toolkit& toolkit, std::int16_t& type);

// Waits until the low 16 bits of the tick count have moved on by at least ticks (taken
// as unsigned); sleeps between readings.
void TICKWAIT(Toolkit& toolkit, std::int16_t& ticks);

// Sets the attribute byte of one cell to the low byte of attribute; a cell off the screen
// is left alone.
void set_attribute(Toolkit& toolkit, int row, int column, int attribute);

}  // namespace blotbook::screen
