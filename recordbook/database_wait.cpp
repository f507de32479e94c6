/*
 * Builds the callbacks that keep the machine responsive during a database wait. They write
 * character and attribute byte pairs straight into screen memory, then present the result. They
 * hold the machine by reference, so it must outlive the returned wait.
 */
#include "recordbook/database_wait.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <utility>

namespace blotbook::recordbook {
namespace {

constexpr std::uint8_t note_attribute = 0x70;  // black on white, as a status line
constexpr std::size_t row_bytes = machine::screen_columns * 2;
constexpr std::size_t last_row = machine::screen_bytes - row_bytes;

void show_note(machine::Machine& machine) {
  auto* row = machine.screen.data() + last_row;
  // Centres the note: its 62 characters on an 80-column row start at column 9, counted from 0. It
  // must not exceed the row, as the subtraction is unsigned.
  const std::size_t start = (machine::screen_columns - database_waiting_note.size()) / 2;
  for (std::size_t column = 0; column < machine::screen_columns; ++column) {
    const bool in_note = column >= start && column < start + database_waiting_note.size();
    row[column * 2] =
        in_note ? static_cast<std::uint8_t>(database_waiting_note[column - start]) : ' ';
    row[column * 2 + 1] = note_attribute;
  }
}

}  // namespace

machine::OutsideWait database_wait(machine::Machine& machine, std::vector<int> descriptors) {
  machine::OutsideWait wait;
  wait.descriptors = std::move(descriptors);
  wait.check = [&machine] { machine.idle(std::chrono::milliseconds{0}); };
  // The row under the note, kept from showing it to taking it away.
  auto under_note = std::make_shared<std::array<std::uint8_t, row_bytes>>();
  wait.show_waiting = [&machine, under_note](bool waiting) {
    auto* row = machine.screen.data() + last_row;
    if (waiting) {
      // Saved before the note overwrites the row. A call with false relies on an earlier true, or
      // the zero-filled buffer would be copied to the screen.
      std::copy(row, row + row_bytes, under_note->begin());
      show_note(machine);
    } else {
      std::copy(under_note->begin(), under_note->end(), row);
    }
    machine.present();
  };
  return wait;
}

}  // namespace blotbook::recordbook
