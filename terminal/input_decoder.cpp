#include "terminal/input_decoder.h"

#include <optional>

#include "text/code_page_437.h"

namespace blotbook::terminal {
namespace {

constexpr char32_t escape = 0x1B;
constexpr char32_t bell = 0x07;
// Longer sequences than this are not from a terminal; they are dropped.
constexpr std::size_t longest_sequence = 32;

// A control character read inside a sequence was typed or cuts it short; it is no part of it.
bool is_control(char32_t character) {
  return character < 0x20 || character == 0x7F;
}

// The key of a "CSI n ~" sequence.
std::optional<machine::Key> tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return machine::keys::home;
    case 2:
      return machine::keys::insert;
    case 3:
      return machine::keys::del;
    case 4:
    case 8:
      return machine::keys::end;
    case 5:
      return machine::keys::page_up;
    case 6:
      return machine::keys::page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return machine::keys::function(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return machine::keys::function(number - 11);
    case 23:
    case 24:
      return machine::keys::function(number - 12);
    default:
      return std::nullopt;
  }
}

// The key of a final character shared by the CSI and SS3 forms (arrows, Home, End, F1-F4).
std::optional<machine::Key> final_key(char32_t final) {
  switch (final) {
    case U'A':
      return machine::keys::up;
    case U'B':
      return machine::keys::down;
    case U'C':
      return machine::keys::right;
    case U'D':
      return machine::keys::left;
    case U'H':
      return machine::keys::home;
    case U'F':
      return machine::keys::end;
    case U'P':
      return machine::keys::function(1);
    case U'Q':
      return machine::keys::function(2);
    case U'R':
      return machine::keys::function(3);
    case U'S':
      return machine::keys::function(4);
    default:
      return std::nullopt;
  }
}

// The numbers of a parameter text "n;n;n"; nullopt when it holds anything else.
std::optional<std::vector<int>> parameters(std::u32string_view text) {
  std::vector<int> numbers{0};
  for (const char32_t c : text) {
    if (c == U';') {
      numbers.push_back(0);
    } else if (c >= U'0' && c <= U'9') {
      if (numbers.back() > 100000) return std::nullopt;
      numbers.back() = numbers.back() * 10 + static_cast<int>(c - U'0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// xterm numbers the buttons left, middle, right; the PC driver left, right, middle.
int pc_button(int xterm_button) {
  static constexpr int buttons[] = {0, 2, 1};
  return buttons[xterm_button];
}

// A byte of an X10 report holds its number plus 32; beyond Unicode it is no report.
int x10_value(char32_t character) {
  return character > 0x10FFFF ? -1 : static_cast<int>(character) - 32;
}

}  // namespace

TerminalInputDecoder::TerminalInputDecoder(std::u32string mouse_key_sequence)
    : mouse_key_sequence_(std::move(mouse_key_sequence)) {}

void TerminalInputDecoder::feed(InputToken token, std::vector<TerminalEvent>& events) {
  if (const auto* character = std::get_if<char32_t>(&token)) {
    feed_character(*character, events);
  } else if (token == InputToken(CursesEvent::mouse)) {
    for (const char32_t c : mouse_key_sequence_) feed_character(c, events);
  } else {
    // A keypad key or a resize ends any escape sequence begun before it.
    flush(events);
    if (const auto* key = std::get_if<machine::Key>(&token)) {
      events.push_back(*key);
    } else {
      events.push_back(ResizeInput{});
    }
  }
}

void TerminalInputDecoder::flush(std::vector<TerminalEvent>& events) {
  if (state_ == State::escape) events.push_back(machine::keys::escape);
  finish();
}

void TerminalInputDecoder::finish() {
  state_ = State::ground;
  sequence_.clear();
}

void TerminalInputDecoder::break_off(char32_t character, std::vector<TerminalEvent>& events) {
  finish();
  feed_character(character, events);
}

void TerminalInputDecoder::feed_character(char32_t character, std::vector<TerminalEvent>& events) {
  switch (state_) {
    case State::ground:
      if (character == escape) {
        state_ = State::escape;
        sequence_ = character;
      } else {
        feed_plain(character, events);
      }
      return;
    case State::escape:
      after_escape(character, events);
      return;
    case State::x10_mouse:
      sequence_ += character;
      if (sequence_.size() < 6) return;
      decode_x10_mouse(events);
      finish();
      return;
    case State::linux_function_key:
      if (is_control(character)) return break_off(character, events);
      if (character >= U'A' && character <= U'E') {
        events.push_back(machine::keys::function(static_cast<int>(character - U'A') + 1));
      }
      finish();
      return;
    case State::control_sequence:
    case State::single_shift:
    case State::overlong:
      in_control_sequence(character, events);
      return;
    case State::string:
    case State::string_escape:
      in_string(character);
      return;
  }
}

void TerminalInputDecoder::feed_plain(char32_t character, std::vector<TerminalEvent>& events) {
  if (character == 0) return;  // a lone 0 would read as the start of an extended key
  if (character == 0x7F) {
    events.push_back(machine::keys::backspace);
  } else if (character < 0x80) {
    events.push_back(machine::Key(static_cast<char>(character)));
  } else if (const auto code = text::code_page_437_of_unicode(character); code && *code >= 0x80) {
    events.push_back(machine::Key(static_cast<char>(*code)));
  }
}

void TerminalInputDecoder::after_escape(char32_t character, std::vector<TerminalEvent>& events) {
  switch (character) {
    case U'[':
      state_ = State::control_sequence;
      break;
    case U'O':
      state_ = State::single_shift;
      break;
    case U']':  // OSC
    case U'P':  // DCS
    case U'_':  // APC
    case U'^':  // PM
      state_ = State::string;
      sequence_.clear();
      return;
    default:
      // Not a sequence: the Esc key, and the character read afresh.
      events.push_back(machine::keys::escape);
      return break_off(character, events);
  }
  sequence_ += character;
}

void TerminalInputDecoder::in_control_sequence(char32_t character,
                                               std::vector<TerminalEvent>& events) {
  if (is_control(character)) return break_off(character, events);
  if (state_ == State::control_sequence && sequence_.size() == 2) {
    if (character == U'M') state_ = State::x10_mouse;
    if (character == U'[') state_ = State::linux_function_key;
    if (state_ != State::control_sequence) {
      sequence_ += character;
      return;
    }
  }
  const bool final = character >= 0x40 && character <= 0x7E;
  if (state_ == State::overlong) {
    if (final) finish();
    return;
  }
  sequence_ += character;
  if (!final) {
    // Parameters and intermediates; a sequence longer than any terminal sends is only
    // read on to its end.
    if (sequence_.size() >= longest_sequence) state_ = State::overlong;
    return;
  }
  if (state_ == State::single_shift) {
    decode_single_shift(events);
  } else {
    decode_control_sequence(events);
  }
  finish();
}

void TerminalInputDecoder::in_string(char32_t character) {
  if (state_ == State::string_escape && character == U'\\') {
    finish();  // ST, the string terminator Esc backslash
  } else if (character == bell) {
    finish();  // xterm's short terminator
  } else {
    state_ = character == escape ? State::string_escape : State::string;
  }
}

void TerminalInputDecoder::decode_single_shift(std::vector<TerminalEvent>& events) {
  const char32_t final = sequence_.back();
  if (sequence_.size() > 3) {  // with modifier parameters, as some terminals send F1-F4
    if (const auto key = final_key(final)) events.push_back(*key);
    return;
  }
  if (final == U'M') {
    events.push_back(machine::keys::enter);
  } else if (final >= U'j' && final <= U'y') {
    // The numeric keypad in application mode: * + , - . / and the digits.
    static constexpr char keypad[] = "*+,-./0123456789";
    events.push_back(machine::Key(keypad[final - U'j']));
  } else if (const auto key = final_key(final)) {
    events.push_back(*key);
  }
}

void TerminalInputDecoder::decode_control_sequence(std::vector<TerminalEvent>& events) {
  const char32_t final = sequence_.back();
  const std::u32string_view text = std::u32string_view(sequence_).substr(2);
  if (!text.empty() && text.front() == U'<') {
    decode_sgr_mouse(events);
    return;
  }
  const auto numbers = parameters(text.substr(0, text.size() - 1));
  if (!numbers) return;
  std::optional<machine::Key> key = final == U'~' ? tilde_key(numbers->front()) : final_key(final);
  if (final == U'Z') key = machine::keys::back_tab;
  if (key) events.push_back(*key);
}

void TerminalInputDecoder::decode_sgr_mouse(std::vector<TerminalEvent>& events) {
  const char32_t final = sequence_.back();
  const std::u32string_view text = std::u32string_view(sequence_).substr(3);
  const auto numbers = parameters(text.substr(0, text.size() - 1));
  if ((final != U'M' && final != U'm') || !numbers || numbers->size() != 3) return;
  const int code = (*numbers)[0];
  const int column = (*numbers)[1];
  const int row = (*numbers)[2];
  if (row < 1 || column < 1 || (code & (64 | 128))) return;  // wheel and extra buttons
  const int button = code & 3;
  if (code & 32) {
    events.push_back(
        MouseInput{MouseInput::Kind::move, button == 3 ? 0 : pc_button(button), row, column});
  } else if (button != 3) {
    const auto kind = final == U'M' ? MouseInput::Kind::press : MouseInput::Kind::release;
    events.push_back(MouseInput{kind, pc_button(button), row, column});
  }
}

void TerminalInputDecoder::decode_x10_mouse(std::vector<TerminalEvent>& events) {
  const int code = x10_value(sequence_[3]);
  const int column = x10_value(sequence_[4]);
  const int row = x10_value(sequence_[5]);
  if (code < 0 || row < 1 || column < 1 || (code & (64 | 128))) return;
  const int button = code & 3;
  if (code & 32) {
    events.push_back(
        MouseInput{MouseInput::Kind::move, button == 3 ? 0 : pc_button(button), row, column});
  } else if (button == 3) {  // a release that does not say which button: all of them
    for (int pc = 0; pc < 3; ++pc) {
      if (x10_buttons_down_ & (1 << pc)) {
        events.push_back(MouseInput{MouseInput::Kind::release, pc, row, column});
      }
    }
    x10_buttons_down_ = 0;
  } else {
    x10_buttons_down_ |= 1 << pc_button(button);
    events.push_back(MouseInput{MouseInput::Kind::press, pc_button(button), row, column});
  }
}

}  // namespace blotbook::terminal
