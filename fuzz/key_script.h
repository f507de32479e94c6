#pragma once

#include <string>
#include <string_view>

#include "fuzz/input_bytes.h"
#include "testing/scripted_machine.h"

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

// The rest of the input as the machine's script of keys, mouse actions and waits. Any
// name may be typed: the programs run on a disk in memory, which is all they can reach.
void script_from(InputBytes& input, testing::ScriptedMachine& machine);

// Text bytes as one name or a batch file's lines that cannot lead out of the scratch
// directory: no "/", no ".." and no "." or "\" at the start of an item.
std::string contained(std::string_view text);

}  // namespace blotbook::fuzz
