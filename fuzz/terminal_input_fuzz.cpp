// The terminal input decoder on any byte stream: keys, escape sequences whole, partial and
// overlong, SGR and X10 mouse reports, invalid UTF-8, keypad keys and pauses between reads.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/input_bytes.h"
#include "terminal/input_decoder.h"

namespace {

using namespace blotbook::terminal;
using blotbook::machine::Key;

constexpr std::uint8_t keypad_byte = 0xFE;  // then what the curses library decoded
constexpr std::uint8_t pause_byte = 0xFF;   // the input paused

// The curses library's mouse key (0) or resize (1), or a keypad key of that scan code.
InputToken keypad_token(std::uint8_t code) {
  if (code <= 1) return static_cast<CursesEvent>(code);
  return Key::extended(code);
}

// A UTF-8 character as the curses library hands it on, without checking its
// continuation bytes: overlong forms, surrogates and values past Unicode come through too.
char32_t character(std::uint8_t lead, blotbook::fuzz::InputBytes& input) {
  int continuations = 0;
  char32_t value = lead;
  if (lead >= 0xF0) {
    continuations = 3;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    continuations = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    continuations = 1;
    value = lead & 0x1F;
  }
  for (int i = 0; i < continuations; ++i) value = value << 6 | (input.byte() & 0x3F);
  return value;
}

void check(const TerminalEvent& event) {
  if (const auto* key = std::get_if<Key>(&event)) {
    // No character 0: it would read as the start of an extended key.
    if (!key->is_extended() && key->character() == '\0') std::abort();
  } else if (const auto* mouse = std::get_if<MouseInput>(&event)) {
    if (mouse->button < 0 || mouse->button > 2 || mouse->row < 1 || mouse->column < 1) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  blotbook::fuzz::InputBytes input(data, size);
  TerminalInputDecoder decoder(input.byte() % 2 ? U"\x1b[<" : U"\x1b[M");
  std::vector<TerminalEvent> events;
  while (!input.empty()) {
    const std::uint8_t byte = input.byte();
    if (byte == keypad_byte) {
      decoder.feed(keypad_token(input.byte()), events);
    } else if (byte == pause_byte) {
      decoder.flush(events);
    } else {
      decoder.feed(character(byte, input), events);
    }
  }
  decoder.flush(events);
  if (decoder.pending()) std::abort();
  for (const TerminalEvent& event : events) check(event);
  return 0;
}
