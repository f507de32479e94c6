#include "text/visible_text.h"

namespace blotbook::text {
namespace {

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when there is none:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t sequence_length(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Limits for the second byte only, narrowed below for four leads: after 0xE0 anything under 0xA0
  // is overlong, and after 0xED anything over 0x9F is a surrogate.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size comes first, so that a sequence cut short is never read past its end.
  if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!continuation(at(i))) return 0;
  }
  return length;
}

// C0 controls, DEL, the C1 controls U+0080 to U+009F in UTF-8, and the controls that turn
// the text's direction (U+202A to U+202E, U+2066 to U+2069), which make a line read
// otherwise than it is.
bool control(std::string_view sequence) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) return at(0) < 0x20 || at(0) == 0x7F;
  if (sequence.size() == 2) return at(0) == 0xC2 && at(1) < 0xA0;
  if (sequence.size() != 3 || at(0) != 0xE2) return false;
  return (at(1) == 0x80 && at(2) >= 0xAA && at(2) <= 0xAE) ||
         (at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9);
}

void append_escaped(std::string_view sequence, std::string& text) {
  constexpr const char* digits = "0123456789abcdef";
  for (const char character : sequence) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte == 0x1B) {
      text += "\\e";
      continue;
    }
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
}

}  // namespace

std::string visible_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = sequence_length(bytes);
    // An invalid lead gives up one byte only, so reading resumes at the next: 0xE2 before A is
    // escaped and the A still shows.
    const std::string_view sequence = bytes.substr(0, length == 0 ? 1 : length);
    if (length == 0 || control(sequence)) {
      append_escaped(sequence, text);
    } else {
      text += sequence;
    }
    bytes.remove_prefix(sequence.size());
  }
  return text;
}

}  // namespace blotbook::text
