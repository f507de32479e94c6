#pragma once

#include <array>
#include <cstdint>

#include "machine/machine.h"
#include "terminal/colours.h"
#include "terminal/screen_placement.h"

namespace blotbook::terminal {

// Screen memory drawn on the curses screen (which must exist): code page 437 glyphs in the
// PC's colours, the mouse pointer over its cell while shown, the hardware cursor, placed
// on the terminal as ScreenPlacement says. Only the cells that changed since the last
// frame are drawn; a terminal smaller than 80 x 24 gets a notice instead.
class TerminalDisplay {
 public:
  TerminalDisplay();

  ColourDepth depth() const { return depth_; }
  // Draws a frame and sends it to the terminal.
  void present(const machine::Machine& machine);
  // Where the last frame put the screen on the terminal.
  const ScreenPlacement& placement() const { return placement_; }
  // The terminal's contents are unknown (resized, or given back by another program):
  // the next frame draws every cell.
  void invalidate();

 private:
  void show_notice();
  void draw_cell(int row, int column, std::uint16_t cell);
  void show_cursor(const machine::Cursor& cursor);
  void draw_rows(const machine::Machine& machine);
  // The colour pair of a foreground and background, 0 when none was made for them.
  short pair_of(int foreground, int background) const;

  ColourDepth depth_ = ColourDepth::none;
  int pairs_made_ = 0;
  // The screen's bytes as the terminal shows them, the pointer's cell included.
  std::array<std::uint8_t, machine::screen_bytes> shown_{};
  bool shown_valid_ = false;
  bool notice_shown_ = false;
  ScreenPlacement placement_;
  int cursor_visibility_ = -1;
};

}  // namespace blotbook::terminal
