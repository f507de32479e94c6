/*
 * Computes where the screen stands on a terminal and translates mouse positions through that
 * placement. place_screen makes the placement; the mouse functions subtract its offsets before
 * they call the driver.
 */
#include "terminal/screen_placement.h"

namespace blotbook::terminal {
namespace {

// The screen cell a terminal cell stands for, outside the window continued past its edge
// (the mouse driver keeps the pointer inside the screen).
Cell relative_cell(const ScreenPlacement& placement, Cell terminal) {
  // With 9 rows above and 26 columns to the left, terminal cell 12,30 is screen cell 3,4. The
  // result may be zero or negative.
  return {terminal.row - placement.top + placement.first_row - 1, terminal.column - placement.left};
}

}  // namespace

std::optional<Cell> ScreenPlacement::screen_cell(Cell terminal) const {
  if (!fits) return std::nullopt;
  const Cell cell = relative_cell(*this, terminal);
  if (!shows_row(cell.row) || cell.column < 1 || cell.column > machine::screen_columns)
    return std::nullopt;
  return cell;
}

ScreenPlacement place_screen(int terminal_rows, int terminal_columns, int cursor_row,
                             int last_written_row) {
  ScreenPlacement placement;
  if (terminal_rows < least_terminal_rows || terminal_columns < machine::screen_columns) {
    placement.fits = false;
    return placement;
  }
  // Division rounds down, so an odd spare column goes to the right.
  placement.left = (terminal_columns - machine::screen_columns) / 2;
  if (terminal_rows >= machine::screen_rows) {
    placement.top = (terminal_rows - machine::screen_rows) / 2;
    return placement;
  }
  // Only a terminal of exactly 24 rows gets here.
  placement.shown_rows = least_terminal_rows;
  if (cursor_row == machine::screen_rows || last_written_row == machine::screen_rows)
    placement.first_row = 2;
  return placement;
}

void mouse_press(machine::MouseDriver& mouse, const ScreenPlacement& placement, int button,
                 Cell at) {
  if (const auto cell = placement.screen_cell(at)) mouse.press(button, cell->row, cell->column);
}

void mouse_move(machine::MouseDriver& mouse, const ScreenPlacement& placement, Cell at) {
  // Without a shown screen the offsets mean nothing, so the report is dropped.
  if (!placement.fits) return;
  const Cell cell = relative_cell(placement, at);
  mouse.move(cell.row, cell.column);
}

// Passed on even from outside the window; otherwise a button pressed inside and let go outside
// would stay down in the driver.
void mouse_release(machine::MouseDriver& mouse, const ScreenPlacement& placement, int button,
                   Cell at) {
  if (!placement.fits) return;
  const Cell cell = relative_cell(placement, at);
  mouse.release(button, cell.row, cell.column);
}

}  // namespace blotbook::terminal
