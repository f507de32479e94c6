#pragma once

#include <optional>

#include "machine/machine.h"
#include "machine/mouse_driver.h"

namespace blotbook::terminal {

// A terminal cell, or a screen cell, counted from 1.
struct Cell {
  int row = 1;
  int column = 1;
  bool operator==(const Cell&) const = default;
};

// Where the 80 x 25 screen stands on a terminal: centred where there is room, and on a
// terminal of 24 rows a window of 24 screen rows that moves down to show row 25 while
// the program works there. A terminal smaller than 80 x 24 shows no screen at all.
struct ScreenPlacement {
  bool fits = true;
  int first_row = 1;  // the screen row at the top of the window: 1, or 2 for row 25
  int shown_rows = machine::screen_rows;
  int top = 0;   // terminal rows above the window
  int left = 0;  // terminal columns left of it

  bool operator==(const ScreenPlacement&) const = default;

  bool shows_row(int row) const { return row >= first_row && row < first_row + shown_rows; }
  // The terminal cell of a screen cell that the window shows.
  Cell terminal_cell(int row, int column) const {
    return {top + row - first_row + 1, left + column};
  }
  // The screen cell under a terminal cell; none outside the window.
  std::optional<Cell> screen_cell(Cell terminal) const;
};

// The terminal's smallest usable size: 80 x 24.
inline constexpr int least_terminal_rows = machine::screen_rows - 1;

// The placement on a terminal of that many rows and columns, with the cursor and the
// last screen write on the rows given.
ScreenPlacement place_screen(int terminal_rows, int terminal_columns, int cursor_row,
                             int last_written_row);

// Mouse reports of the terminal, in terminal cells, given to the driver relative to the
// screen: a press outside the screen is no press at all; a move or release outside it
// stops at the screen's edge, as the pointer did on the PC.
void mouse_press(machine::MouseDriver& mouse, const ScreenPlacement& placement, int button,
                 Cell at);
void mouse_move(machine::MouseDriver& mouse, const ScreenPlacement& placement, Cell at);
void mouse_release(machine::MouseDriver& mouse, const ScreenPlacement& placement, int button,
                   Cell at);

}  // namespace blotbook::terminal
