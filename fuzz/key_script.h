#pragma once

#include <string>
#include <string_view>

#include "fuzz/input_bytes.h"
#include "machine/scripted_machine.h"

namespace blotbook::fuzz {

// Bytes that stand for more than one typed key; every other byte is typed as it is.
namespace script_bytes {
inline constexpr std::uint8_t extended_key = 0xF0;   // then the key's index
inline constexpr std::uint8_t mouse_press = 0xF1;    // then row, column, button
inline constexpr std::uint8_t mouse_move = 0xF2;     // then row, column
inline constexpr std::uint8_t mouse_release = 0xF3;  // then row, column, button
inline constexpr std::uint8_t wait = 0xF4;           // then tenths of a second
inline constexpr std::uint8_t long_line = 0xF5;      // then the character typed 255 times
}  // namespace script_bytes

// Keeps typed names inside the scratch directory: a name can reach outside only through
// a ".." step or a separator at its start (the host's root), so "/" is never typed, and a
// "." or "\" only right after a character that an item keeps at its start (not a blank,
// quote or comma), a "." never after another.
class ContainedTyping {
 public:
  // Whether the character may be typed now; a refused one is left out.
  bool allows(char character);
  // A key that is no character (an extended key, a mouse action, a wait, Backspace).
  void other_step() { previous_ = '\0'; }

 private:
  char previous_ = '\0';
};

// The rest of the input as the machine's script of keys, mouse actions and waits.
void script_from(InputBytes& input, machine::ScriptedMachine& machine);

// Text bytes as a file that names must not lead out of the scratch directory.
std::string contained(std::string_view text);

}  // namespace blotbook::fuzz
