/*
 * Turns text into character and attribute byte pairs in the machine's screen memory, moving the
 * machine's cursor as it goes. Texts and numbers pass through write, which places them one
 * character at a time; every move to a new row goes through next_row, which scrolls the text
 * window at its bottom. A shared flag records that column 80 was just filled, so the wrap waits
 * for the next output.
 */
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "machine/errors.h"

namespace blotbook::console {
namespace {

using machine::cell_offset;
using machine::screen_columns;
using machine::screen_rows;

}  // namespace

Console::Console(machine::Machine& machine) : machine_(machine) {}

std::uint8_t Console::attribute() const {
  // Foregrounds 16 to 31 are the blinking ones, as the PC's colour statement had them.
  const int blink = (foreground_ & 16) != 0 ? 0x80 : 0;
  // Colours are stored unmasked and cut to their bits here: foreground 20 on background 1 gives
  // 0x80 | 0x10 | 0x04 = 0x94.
  return static_cast<std::uint8_t>(blink | (background_ & 7) << 4 | (foreground_ & 15));
}

void Console::clear() {
  machine_.screen = machine::blank_screen(attribute());
  machine_.cursor.row = 1;
  machine_.cursor.column = 1;
  machine_.row_written(1);
  waiting_at_row_end_ = false;
  question_answer_row_ = 0;
}

void Console::colours(std::optional<int> foreground, std::optional<int> background,
                      std::optional<int> border) {
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  if (border) border_ = *border;
}

void Console::locate(std::optional<int> row, std::optional<int> column,
                     std::optional<bool> visible) {
  if (row) machine_.cursor.row = std::clamp(*row, 1, screen_rows);
  if (column) machine_.cursor.column = std::clamp(*column, 1, screen_columns);
  // A new position cancels the pending wrap; changing only the visibility must leave it alone.
  if (row || column) waiting_at_row_end_ = false;
  if (visible) machine_.cursor.visible = *visible;
}

int Console::row() const {
  return machine_.cursor.row;
}

int Console::column() const {
  return machine_.cursor.column;
}

void Console::text_window(int top, int bottom) {
  window_top_ = std::clamp(top, 1, screen_rows);
  // Clamping from the top row up keeps the window at least one row high, which scroll_window
  // relies on.
  window_bottom_ = std::clamp(bottom, window_top_, screen_rows);
  locate(window_top_, 1);
}

void Console::scroll_window() {
  question_answer_row_ = 0;
  auto& screen = machine_.screen;
  const auto first = screen.begin() + static_cast<std::ptrdiff_t>(cell_offset(window_top_, 1));
  const auto last_row =
      screen.begin() + static_cast<std::ptrdiff_t>(cell_offset(window_bottom_, 1));
  // Each row is two bytes a cell. The ranges overlap, but a forward copy to a lower address is
  // sound; a one-row window copies nothing.
  std::copy(first + screen_columns * 2, last_row + screen_columns * 2, first);
  const std::uint8_t colour = attribute();
  for (auto cell = last_row; cell != last_row + screen_columns * 2; cell += 2) {
    cell[0] = ' ';
    cell[1] = colour;
  }
  machine_.row_written(window_bottom_);
}

void Console::next_row() {
  waiting_at_row_end_ = false;
  machine_.cursor.column = 1;
  // A cursor already below the window also scrolls it and is pulled back to its bottom row.
  if (machine_.cursor.row >= window_bottom_) {
    scroll_window();
    machine_.cursor.row = window_bottom_;
  } else {
    ++machine_.cursor.row;
  }
}

void Console::put_character(char character) {
  if (waiting_at_row_end_) next_row();
  const std::size_t offset = cell_offset(machine_.cursor.row, machine_.cursor.column);
  machine_.screen[offset] = static_cast<std::uint8_t>(character);
  machine_.screen[offset + 1] = attribute();
  machine_.row_written(machine_.cursor.row);
  // The cursor stays on column 80, so filling the window's last cell does not scroll until more
  // output follows.
  if (machine_.cursor.column == screen_columns) {
    waiting_at_row_end_ = true;
  } else {
    ++machine_.cursor.column;
  }
}

void Console::write(std::string_view text, bool end_line) {
  // At column 75 there is room for 6 characters, so 7 start on the next row. A text over 80 long
  // still wraps in put_character.
  const std::size_t room =
      waiting_at_row_end_ ? 0 : static_cast<std::size_t>(screen_columns + 1 - column());
  // The fit rule: a text that does not fit the rest of the row starts on the next one.
  if (text.size() > room && column() != 1) next_row();
  for (const char character : text) put_character(character);
  if (end_line) next_row();
}

void Console::end_line() {
  next_row();
}

void Console::tab(int column) {
  column = std::clamp(column, 1, screen_columns);
  // With a wrap pending even column 80 counts as passed.
  if (waiting_at_row_end_ || machine_.cursor.column > column) next_row();
  machine_.cursor.column = column;
}

void Console::write_number(int number, bool end_line) {
  write(number_text(number), end_line);
}

void Console::show_fatal_error(std::string_view message, std::string_view concerning,
                               std::string_view note) {
  next_row();
  write(message);
  for (const std::string_view line : {concerning, note}) {
    // An empty part takes no row, so a note alone sits directly below the message.
    if (line.empty()) continue;
    next_row();
    write(line);
  }
}

void fatal_error(std::string_view message) {
  throw machine::FatalError(std::string(message));
}

}  // namespace blotbook::console
