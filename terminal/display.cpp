#include "terminal/display.h"

#include <curses.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "text/code_page_437.h"

namespace blotbook::terminal {
namespace {

constexpr int pc_colours = 16;
constexpr int pc_backgrounds = 8;

}  // namespace

TerminalDisplay::TerminalDisplay() {
  if (!has_colors() || start_color() == ERR) return;
  // Pair 0, the cells around a centred screen, in the terminal's own colours where it has
  // them: white on black would frame the screen on a light terminal.
  use_default_colors();
  const bool sixteen = COLORS >= 16 && COLOR_PAIRS > pc_colours * pc_backgrounds;
  depth_ = sixteen ? ColourDepth::sixteen : ColourDepth::eight;
  const int foregrounds = sixteen ? 16 : 8;
  // Pair 0 is the terminal's own default and cannot be changed: pairs start at 1, and a
  // terminal with only 64 pairs lacks the last one, black on black.
  pairs_made_ = std::min(foregrounds * pc_backgrounds, COLOR_PAIRS - 1);
  for (int background = 0; background < pc_backgrounds; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const short pair = pair_of(foreground, background);
      if (pair == 0) continue;
      const int curses_foreground = ansi_colour(foreground) + (foreground >= 8 ? 8 : 0);
      init_pair(pair, static_cast<short>(curses_foreground),
                static_cast<short>(ansi_colour(background)));
    }
  }
}

short TerminalDisplay::pair_of(int foreground, int background) const {
  const int foregrounds = depth_ == ColourDepth::sixteen ? 16 : 8;
  if (depth_ == ColourDepth::eight) foreground &= 7;
  // Black on black comes last, so it is the one a 64-pair terminal goes without.
  const int combination = background * foregrounds + foreground;
  const int pair = combination == 0 ? foregrounds * pc_backgrounds : combination;
  return static_cast<short>(pair <= pairs_made_ ? pair : 0);
}

void TerminalDisplay::invalidate() {
  shown_valid_ = false;
  notice_shown_ = false;
  clearok(curscr, TRUE);
}

void TerminalDisplay::present(const machine::Machine& machine) {
  const ScreenPlacement placement =
      place_screen(LINES, COLS, machine.cursor.row, machine.last_written_row());
  if (!placement.fits) {
    if (!notice_shown_) show_notice();
    placement_ = placement;
    return;
  }
  if (notice_shown_ || !shown_valid_ || placement != placement_) {
    // The cells around the screen are blanks in the terminal's own colours.
    erase();
    notice_shown_ = false;
    shown_valid_ = false;
  }
  placement_ = placement;
  draw_rows(machine);
  shown_valid_ = true;
  show_cursor(machine.cursor);
  refresh();
}

void TerminalDisplay::draw_rows(const machine::Machine& machine) {
  const machine::MouseDriver& mouse = machine.mouse;
  constexpr std::size_t row_bytes = machine::screen_columns * 2;
  for (int row = placement_.first_row; row < placement_.first_row + placement_.shown_rows; ++row) {
    const bool pointer_on_row = mouse.pointer_shown() && mouse.pointer_row() == row;
    const std::size_t row_start = machine::cell_offset(row, 1);
    // Most rows of a frame are as they were: one comparison passes over each of them.
    if (shown_valid_ && !pointer_on_row &&
        std::memcmp(&shown_[row_start], &machine.screen[row_start], row_bytes) == 0) {
      continue;
    }
    for (int column = 1; column <= machine::screen_columns; ++column) {
      const std::size_t offset = machine::cell_offset(row, column);
      auto cell =
          static_cast<std::uint16_t>(machine.screen[offset] | machine.screen[offset + 1] << 8);
      if (pointer_on_row && mouse.pointer_column() == column) cell = mouse.pointer_cell(cell);
      const auto character = static_cast<std::uint8_t>(cell & 0xFF);
      const auto attribute = static_cast<std::uint8_t>(cell >> 8);
      if (shown_valid_ && shown_[offset] == character && shown_[offset + 1] == attribute) continue;
      draw_cell(row, column, cell);
      shown_[offset] = character;
      shown_[offset + 1] = attribute;
    }
  }
}

void TerminalDisplay::draw_cell(int row, int column, std::uint16_t cell) {
  const auto character = static_cast<std::uint8_t>(cell & 0xFF);
  const auto attribute = static_cast<std::uint8_t>(cell >> 8);
  int foreground = foreground_of(attribute);
  const int background = background_of(attribute);
  attr_t attributes = blinks(attribute) ? A_BLINK : A_NORMAL;
  short pair = 0;
  bool invisible = false;
  if (depth_ == ColourDepth::none) {
    if (foreground >= 8) attributes |= A_BOLD;
    if (foreground == 1) attributes |= A_UNDERLINE;  // as the monochrome adapter shows it
    if ((foreground & 7) == 0) {
      if (background != 0) attributes |= A_REVERSE;
      invisible = background == 0 && foreground == 0;
    }
  } else {
    if (depth_ == ColourDepth::eight && foreground >= 8) attributes |= A_BOLD;
    pair = pair_of(foreground, background);
    if (pair == 0) {
      // Black on black without its own pair: blanks on black show the same; dark grey
      // shows as light grey.
      invisible = foreground == 0;
      attributes &= ~static_cast<attr_t>(A_BOLD);
      foreground = 7;
      pair = pair_of(foreground, background);
    }
  }
  wchar_t glyph[2] = {
      static_cast<wchar_t>(invisible ? U' ' : text::unicode_of_code_page_437(character)), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, glyph, attributes, pair, nullptr);
  // The last cell of the terminal reports an error (the cursor cannot move past it) but is drawn.
  const Cell at = placement_.terminal_cell(row, column);
  mvadd_wch(at.row - 1, at.column - 1, &drawn);
}

void TerminalDisplay::show_cursor(const machine::Cursor& cursor) {
  const int row = std::clamp(cursor.row, 1, machine::screen_rows);
  // A cursor on the row the window leaves out is not shown.
  const int visibility = cursor.visible && placement_.shows_row(row) ? 1 : 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
  const Cell at = placement_.terminal_cell(
      std::clamp(row, placement_.first_row, placement_.first_row + placement_.shown_rows - 1),
      std::clamp(cursor.column, 1, machine::screen_columns));
  move(at.row - 1, at.column - 1);
}

void TerminalDisplay::show_notice() {
  erase();
  const std::string size = "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
  const std::string lines[] = {"Please make this terminal larger:", "at least 80 columns",
                               "by 24 rows", size, "(Ctrl-C quits)"};
  int row = 0;
  for (const std::string& line : lines) mvaddstr(row++, 0, line.c_str());
  curs_set(0);
  cursor_visibility_ = 0;
  refresh();
  notice_shown_ = true;
  shown_valid_ = false;
}

}  // namespace blotbook::terminal
