#include "text/utf8_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "text/code_page_437.h"

namespace blotbook::text {
namespace {

constexpr char32_t stored_nul = U'\u2400';

struct Encoded {
  std::array<char, 4> bytes;
  std::size_t length;
};

using Encodings = std::array<Encoded, 256>;

Encodings encodings_of(Utf8Form form) {
  Encodings built{};
  for (int code = 0; code < 256; ++code) {
    const std::string utf8 =
        utf8_of(character_of_code_page_437(static_cast<std::uint8_t>(code), form));
    Encoded& entry = built[static_cast<std::size_t>(code)];
    entry.length = utf8.copy(entry.bytes.data(), entry.bytes.size());
  }
  return built;
}

// The UTF-8 bytes of every code in the form, worked out once.
const Encodings& encodings(Utf8Form form) {
  static const Encodings screen = encodings_of(Utf8Form::screen);
  static const Encodings stored = encodings_of(Utf8Form::stored);
  return form == Utf8Form::screen ? screen : stored;
}

bool shown_blank(char byte, Utf8Form form) {
  return byte == ' ' || (byte == '\0' && form == Utf8Form::screen);
}

// Whether eight bytes are all blank in the form.
bool all_blank(std::uint64_t word, Utf8Form form) {
  constexpr std::uint64_t spaces = 0x2020202020202020;
  constexpr std::uint64_t blank_bits_clear = 0xDFDFDFDFDFDFDFDF;  // 0x20 and 0x00 give 0
  return form == Utf8Form::screen ? (word & blank_bits_clear) == 0 : word == spaces;
}

// The length without the trailing blanks. Fields are mostly padding, so eight bytes are
// tested at once while they are all blank.
std::size_t length_without_trailing_blanks(std::string_view bytes, Utf8Form form) {
  std::size_t length = bytes.size();
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + length - 8, sizeof word);
    if (!all_blank(word, form)) break;
    length -= 8;
  }
  while (length > 0 && shown_blank(bytes[length - 1], form)) --length;
  return length;
}

// Whether eight bytes are all printable ASCII (32 to 126): no high bit, no byte below 32
// (subtracting 32 from each borrows there), and no 127 (adding 1 carries there).
bool all_plain(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  return ((word | (word - 32 * ones) | (word + ones)) & high_bits) == 0;
}

}  // namespace

char32_t character_of_code_page_437(std::uint8_t code, Utf8Form form) {
  return code == 0 && form == Utf8Form::stored ? stored_nul : unicode_of_code_page_437(code);
}

void append_utf8_text(std::string_view code_page_437, Utf8Form form, std::string& text) {
  code_page_437 = code_page_437.substr(0, length_without_trailing_blanks(code_page_437, form));
  const Encodings& table = encodings(form);
  std::size_t plain = 0;  // the start of a run of printable ASCII, copied as one piece
  for (std::size_t i = 0; i < code_page_437.size(); ++i) {
    // Most text is plain: whole words of it are passed over at once.
    for (std::uint64_t word; i + 8 <= code_page_437.size(); i += 8) {
      std::memcpy(&word, code_page_437.data() + i, sizeof word);
      if (!all_plain(word)) break;
    }
    if (i == code_page_437.size()) break;
    const auto code = static_cast<unsigned char>(code_page_437[i]);
    if (code >= 32 && code < 127) continue;
    text.append(code_page_437.data() + plain, i - plain);
    const Encoded& entry = table[code];
    text.append(entry.bytes.data(), entry.length);
    plain = i + 1;
  }
  text.append(code_page_437.data() + plain, code_page_437.size() - plain);
}

}  // namespace blotbook::text
