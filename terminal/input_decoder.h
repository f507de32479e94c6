#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "machine/key.h"

namespace blotbook::terminal {

// The curses library's two keys that are no keys: its mouse key (a mouse report begins)
// and its resize key.
enum class CursesEvent { mouse, resize };

// One unit of terminal input: a character, a keypad key the curses library has already
// decoded from the terminal's sequence, or one of its events.
using InputToken = std::variant<char32_t, machine::Key, CursesEvent>;

// A mouse report in text cells counted from 1; buttons numbered as the PC driver does
// (0 left, 1 right, 2 middle).
struct MouseInput {
  enum class Kind { press, move, release };
  Kind kind;
  int button;
  int row;
  int column;
  bool operator==(const MouseInput&) const = default;
};

// The terminal changed its size.
struct ResizeInput {
  bool operator==(const ResizeInput&) const = default;
};

using TerminalEvent = std::variant<machine::Key, MouseInput, ResizeInput>;

// Turns terminal input into keys, mouse reports and resizes: escape sequences for the
// cursor and function keys (CSI and SS3 forms), xterm mouse reports (SGR and X10 forms),
// UTF-8 characters as their code page 437 codes. An unknown, overlong or unasked-for
// sequence is dropped whole: a control sequence up to its final character, an OSC, DCS,
// APC or PM string up to its terminator, so no part of it reads as typed keys.
class TerminalInputDecoder {
 public:
  // mouse_key_sequence: what the curses library took from the input when it reported
  // its mouse key (the terminal description's kmous, usually ESC [ M or ESC [ <).
  explicit TerminalInputDecoder(std::u32string mouse_key_sequence = U"\x1b[M");

  void feed(InputToken token, std::vector<TerminalEvent>& events);
  // Whether an escape sequence has begun and waits for more input.
  bool pending() const { return state_ != State::ground; }
  // The input paused: a lone Esc becomes the Esc key, an unfinished sequence is dropped.
  void flush(std::vector<TerminalEvent>& events);

 private:
  // Where the decoder stands in an escape sequence.
  enum class State {
    ground,              // no sequence begun
    escape,              // Esc read
    control_sequence,    // Esc [ and what followed
    single_shift,        // Esc O and what followed
    linux_function_key,  // Esc [ [
    x10_mouse,           // Esc [ M and the report bytes so far
    overlong,            // a control or single-shift sequence too long to keep
    string,              // an OSC, DCS, APC or PM string
    string_escape        // Esc inside such a string
  };

  void feed_character(char32_t character, std::vector<TerminalEvent>& events);
  void feed_plain(char32_t character, std::vector<TerminalEvent>& events);
  void after_escape(char32_t character, std::vector<TerminalEvent>& events);
  void in_control_sequence(char32_t character, std::vector<TerminalEvent>& events);
  void in_string(char32_t character);
  // A control character cuts the sequence short: it is dropped and the character read afresh.
  void break_off(char32_t character, std::vector<TerminalEvent>& events);
  void finish();
  void decode_control_sequence(std::vector<TerminalEvent>& events);
  void decode_single_shift(std::vector<TerminalEvent>& events);
  void decode_sgr_mouse(std::vector<TerminalEvent>& events);
  void decode_x10_mouse(std::vector<TerminalEvent>& events);

  std::u32string mouse_key_sequence_;
  State state_ = State::ground;
  std::u32string sequence_;   // the escape sequence begun, ESC first (strings not kept)
  int x10_buttons_down_ = 0;  // bits of the buttons an X10 press reported
};

}  // namespace blotbook::terminal
