/*
 * Turns the machine's keys into polled keys, raw characters, edited lines and checked answers. All
 * input passes through key_poll, so Ctrl-C interrupts any of it. The prompts write their text, let
 * read_line collect and echo an answer, and then end the line. Item and number prompts repeat this
 * until the item reader accepts the answer, and record where the first answer lay so that
 * clear_question can blank it later.
 */
#include <algorithm>
#include <csignal>
#include <string>

#include "console/console.h"
#include "console/item_reader.h"
#include "machine/errors.h"

namespace blotbook::console {
namespace {

using machine::cell_offset;
using machine::screen_columns;
using machine::screen_rows;

// The longest line a prompt takes; further keys are ignored.
constexpr std::size_t longest_line = 255;

bool is_backspace(machine::Key key) {
  return key == machine::keys::backspace || key == '\x7f';
}

// The cast keeps codes from 128 up typed characters; as a signed char they would be negative and
// fail the test.
bool is_typed_character(machine::Key key) {
  return !key.is_extended() && static_cast<unsigned char>(key.character()) >= 32;
}

}  // namespace

std::optional<machine::Key> Console::key_poll() {
  const std::optional<machine::Key> key = machine_.read_key();
  if (key == machine::keys::break_key) throw machine::Interrupted(SIGINT);
  return key;
}

// Polls before it idles, so a key already waiting is returned without sleeping.
machine::Key Console::wait_key() {
  for (;;) {
    if (const std::optional<machine::Key> key = key_poll()) return *key;
    machine_.idle(std::nullopt);
  }
}

std::string Console::raw_keys(int count) {
  // A negative count is taken as 0 and gives an empty text at once.
  const auto wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
  std::string keys;
  while (keys.size() < wanted) keys += wait_key().text();
  // An extended key that arrives last is cut to the characters asked for.
  keys.resize(wanted);
  return keys;
}

void Console::erase_previous_character() {
  auto& cursor = machine_.cursor;
  // After a character in column 80 the cursor stays on that cell with the flag set, so the cell to
  // blank is the cursor's own and the column must not move.
  if (waiting_at_row_end_) {
    waiting_at_row_end_ = false;
  } else if (cursor.column > 1) {
    --cursor.column;
  } else if (cursor.row > window_top_) {
    --cursor.row;
    cursor.column = machine::screen_columns;
  } else {
    return;
  }
  const std::size_t offset = machine::cell_offset(cursor.row, cursor.column);
  machine_.screen[offset] = ' ';
  machine_.screen[offset + 1] = attribute();
  machine_.row_written(cursor.row);
}

// line holds the whole answer and shown counts its echoed characters, which are a prefix of it.
// Once one character goes unseen the later ones do too, until backspaces bring the two counts
// level again.
std::string Console::read_line() {
  answer_start_row_ = machine_.cursor.row;
  std::string line;
  // Characters past the end of the text window are taken but not echoed: a long answer
  // never scrolls the screen away under the operation that asked for it.
  std::size_t shown = 0;
  const auto take_back = [&] {
    // Equal counts mean the last character is on the screen; otherwise only the unseen text gets
    // shorter and the screen stays as it is.
    if (line.size() == shown) {
      erase_previous_character();
      --shown;
    }
    line.pop_back();
  };
  for (machine::Key key = wait_key(); key != machine::keys::enter; key = wait_key()) {
    if (is_backspace(key) && !line.empty()) {
      take_back();
    } else if (key == machine::keys::escape) {
      while (!line.empty()) take_back();
    } else if (is_typed_character(key) && line.size() < longest_line) {
      line += key.character();
      // The next character would wrap below the window only when column 80 of its last row is
      // already filled.
      const bool echo_would_scroll = waiting_at_row_end_ && machine_.cursor.row >= window_bottom_;
      if (shown + 1 == line.size() && !echo_would_scroll) {
        put_character(key.character());
        ++shown;
      }
    }
  }
  return line;
}

std::string Console::read_first_line() {
  question_answer_row_ = machine_.cursor.row;
  std::string line = read_line();
  const auto& cursor = machine_.cursor;
  // With column 80 filled the cursor is still on the last echoed cell, so the end lies one cell
  // (two bytes) further; otherwise the cursor is already just past it.
  question_answer_end_ = waiting_at_row_end_ ? cell_offset(cursor.row, screen_columns) + 2
                                             : cell_offset(cursor.row, cursor.column);
  return line;
}

void Console::clear_question(int row, int column) {
  row = std::clamp(row, 1, screen_rows);
  column = std::clamp(column, 1, screen_columns);
  std::size_t end = cell_offset(row, screen_columns) + 2;
  // An answer that ran on to column 9 of the next row moves the end to column 10 there. A shorter
  // one leaves it at the end of the question's row, and an answer recorded on another row is not
  // considered.
  if (question_answer_row_ == row) end = std::max(end, question_answer_end_);
  for (std::size_t offset = cell_offset(row, column); offset < end; offset += 2) {
    machine_.screen[offset] = ' ';
    machine_.screen[offset + 1] = attribute();
  }
  locate(row, column);
}

void Console::end_answer_line() {
  // An answer that ran on to the window's last row ends there: its line end does not
  // scroll the screen away under the operation that asked for it.
  if (machine_.cursor.row >= window_bottom_ && answer_start_row_ < window_bottom_) {
    machine_.cursor.column = 1;
    waiting_at_row_end_ = false;
    return;
  }
  next_row();
}

std::string Console::line_prompt(std::string_view prompt) {
  write(prompt);
  std::string line = read_line();
  end_answer_line();
  return line;
}

void Console::write_prompt(std::string_view prompt, bool question_mark) {
  std::string text(prompt);
  if (question_mark) text += "? ";
  write(text);
}

void Console::redo_from_start(bool overflow) {
  // A refused answer has not had its line ended yet, so the messages need a new row first.
  next_row();
  if (overflow) write("Overflow", true);
  write("Redo from start", true);
}

std::string Console::item_prompt(std::string_view prompt, bool question_mark, bool stay_on_row) {
  for (bool first = true;; first = false) {
    write_prompt(prompt, question_mark);
    // Only the first answer is recorded: later ones are read on lower rows and would replace the
    // position clear_question needs for the original question.
    std::optional<std::string> item = single_item(first ? read_first_line() : read_line());
    if (item) {
      // stay_on_row matters only for an accepted answer; a refused one moves on to a new row
      // regardless.
      if (!stay_on_row) end_answer_line();
      return std::move(*item);
    }
    redo_from_start(false);
  }
}

std::int16_t Console::number_prompt(std::string_view prompt, bool question_mark, bool stay_on_row) {
  for (bool first = true;; first = false) {
    write_prompt(prompt, question_mark);
    const WholeNumberAnswer answer = whole_number_item(first ? read_first_line() : read_line());
    if (answer.kind == WholeNumberAnswer::Kind::number) {
      if (!stay_on_row) end_answer_line();
      return answer.number;
    }
    // Digits outside 16 bits get both messages, while words or extra characters get only the
    // second.
    redo_from_start(answer.kind == WholeNumberAnswer::Kind::overflow);
  }
}

}  // namespace blotbook::console
