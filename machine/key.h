#pragma once

#include <cstdint>
#include <string>

namespace blotbook::machine {

// One key of the keyboard buffer: a typed character, or an extended key (a cursor or
// function key), which the buffer holds as character 0 followed by its scan code.
class Key {
 public:
  // A typed character: a code page 437 byte.
  constexpr Key(char character) : character_(character) {}
  // A number is no key: a scan code goes through extended().
  Key(int) = delete;
  static constexpr Key extended(std::uint8_t scan_code) { return Key('\0', scan_code); }

  constexpr bool is_extended() const { return scan_code_ != 0; }
  // The typed character; 0 for an extended key.
  constexpr char character() const { return character_; }
  // The key as the keyboard buffer holds it: its character, or 0 and the scan code.
  std::string text() const {
    return is_extended() ? std::string{'\0', static_cast<char>(scan_code_)}
                         : std::string(1, character_);
  }

  bool operator==(const Key&) const = default;

 private:
  constexpr Key(char character, std::uint8_t scan_code)
      : character_(character), scan_code_(scan_code) {}

  char character_;
  std::uint8_t scan_code_ = 0;
};

// The keys the programs and their tests name, with the PC's scan codes.
namespace keys {
inline constexpr Key up = Key::extended(72);
inline constexpr Key down = Key::extended(80);
inline constexpr Key left = Key::extended(75);
inline constexpr Key right = Key::extended(77);
inline constexpr Key home = Key::extended(71);
inline constexpr Key end = Key::extended(79);
inline constexpr Key page_up = Key::extended(73);
inline constexpr Key page_down = Key::extended(81);
inline constexpr Key insert = Key::extended(82);
inline constexpr Key del = Key::extended(83);
inline constexpr Key back_tab = Key::extended(15);
// F1 to F12; F11 and F12 came later than the other ten and are numbered apart.
constexpr Key function(int n) {
  return Key::extended(static_cast<std::uint8_t>(n <= 10 ? 58 + n : 122 + n));
}
inline constexpr Key enter = '\r';
inline constexpr Key escape = '\x1b';
inline constexpr Key backspace = '\b';
inline constexpr Key break_key = '\x03';
}  // namespace keys

}  // namespace blotbook::machine
