/*
 * Turns raw fuzz bytes into what a user could do at the machine, and cleans text meant as names or
 * batch lines. Script bytes are read strictly in order, each action code taking its operands from
 * the bytes after it; an input that ends early supplies zeros, so any byte string is a valid
 * script.
 */
#include "fuzz/key_script.h"

#include <array>
#include <chrono>

namespace blotbook::fuzz {
namespace {

namespace keys = machine::keys;

// The order is part of the input format: 0xF0 followed by 25 picks index 25 % 20 = 5, the End key.
// Moving or adding keys changes what kept inputs do.
constexpr std::array<machine::Key, 20> extended_keys{
    keys::up,          keys::down,        keys::left,        keys::right,       keys::home,
    keys::end,         keys::page_up,     keys::page_down,   keys::insert,      keys::del,
    keys::function(1), keys::function(2), keys::function(3), keys::function(4), keys::function(5),
    keys::function(6), keys::function(7), keys::function(8), keys::function(9), keys::function(10),
};

int row_of(std::uint8_t byte) {
  // Rows count from 1: byte 0 gives row 1, and a byte equal to screen_rows wraps to 1 again.
  return byte % machine::screen_rows + 1;
}

int column_of(std::uint8_t byte) {
  return byte % machine::screen_columns + 1;
}

}  // namespace

void script_from(InputBytes& input, testing::ScriptedMachine& machine) {
  while (!input.empty()) {
    const std::uint8_t byte = input.byte();
    // Relies on the script codes being contiguous, 0xF0 to 0xF5; 0xF6 and above are typed as they
    // are.
    if (byte < script_bytes::extended_key || byte > script_bytes::long_line) {
      machine.key(static_cast<char>(byte));
      continue;
    }
    switch (byte) {
      case script_bytes::extended_key:
        machine.key(extended_keys[input.byte() % extended_keys.size()]);
        break;
      case script_bytes::mouse_press: {
        // Read into locals first because C++ does not fix the order in which arguments are
        // evaluated, and row must come before column.
        const int row = row_of(input.byte());
        const int column = column_of(input.byte());
        machine.press(row, column, input.byte() % 3);
        break;
      }
      case script_bytes::mouse_move: {
        const int row = row_of(input.byte());
        machine.move(row, column_of(input.byte()));
        break;
      }
      case script_bytes::mouse_release: {
        const int row = row_of(input.byte());
        const int column = column_of(input.byte());
        machine.release(row, column, input.byte() % 3);
        break;
      }
      case script_bytes::wait:
        machine.wait(std::chrono::milliseconds(100 * input.byte()));
        break;
      case script_bytes::long_line: {
        const char character = static_cast<char>(input.byte());
        machine.type(std::string(255, character));
        break;
      }
      default:
        break;
    }
  }
}

// previous is the last character kept, not the last one read, so dropping a character cannot join
// two dots: "a..b" gives "a.b", and "..\x" gives "x".
std::string contained(std::string_view text) {
  std::string result;
  char previous = '\0';
  for (const char character : text) {
    // What may stand before a "." or "\": a character that is kept at the start of an item.
    const bool after_text = previous > ' ' && previous != '"' && previous != ',';
    bool allowed = character != '/';
    if (character == '\\') allowed = after_text;
    if (character == '.') allowed = after_text && previous != '.';
    if (allowed) {
      result += character;
      previous = character;
    }
    // Either key may take back the character before it, so what follows is judged as the start of
    // an item: a dot right after a backspace is dropped.
    if (character == '\b' || character == 0x7F) previous = '\0';
  }
  return result;
}

}  // namespace blotbook::fuzz
