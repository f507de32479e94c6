#include "export/utf8_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "text/code_page_437.h"

namespace blotbook::exporter {
namespace {

struct Encoded {
  std::array<char, 4> bytes;
  std::size_t length;
};

// The UTF-8 bytes of every code, worked out once from the screen's table.
const std::array<Encoded, 256>& encodings() {
  static const std::array<Encoded, 256> table = [] {
    std::array<Encoded, 256> built{};
    for (int code = 0; code < 256; ++code) {
      const std::string utf8 =
          text::utf8_of(text::unicode_of_code_page_437(static_cast<std::uint8_t>(code)));
      Encoded& entry = built[static_cast<std::size_t>(code)];
      entry.length = utf8.copy(entry.bytes.data(), entry.bytes.size());
    }
    return built;
  }();
  return table;
}

bool shown_blank(char byte) {
  return byte == ' ' || byte == '\0';
}

// The length without the trailing blanks (spaces and NULs, both shown blank). Fields are
// mostly padding, so eight bytes are tested at once while they are all blank.
std::size_t length_without_trailing_blanks(std::string_view bytes) {
  constexpr std::uint64_t blank_bits_clear = 0xDFDFDFDFDFDFDFDF;  // 0x20 and 0x00 give 0
  std::size_t length = bytes.size();
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + length - 8, sizeof word);
    if ((word & blank_bits_clear) != 0) break;
    length -= 8;
  }
  while (length > 0 && shown_blank(bytes[length - 1])) --length;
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

void append_utf8_text(std::string_view code_page_437, std::string& text) {
  code_page_437 = code_page_437.substr(0, length_without_trailing_blanks(code_page_437));
  const auto& table = encodings();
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

}  // namespace blotbook::exporter
