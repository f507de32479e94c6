#include "export/utf8_text.h"

#include <array>
#include <cstdint>

#include "machine/code_page_437.h"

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
          machine::utf8_of(machine::unicode_of_code_page_437(static_cast<std::uint8_t>(code)));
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

}  // namespace

void append_utf8_text(std::string_view code_page_437, std::string& text) {
  while (!code_page_437.empty() && shown_blank(code_page_437.back())) {
    code_page_437.remove_suffix(1);
  }
  const auto& table = encodings();
  for (const char byte : code_page_437) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 32 && code < 127) {
      text += byte;
    } else {
      const Encoded& entry = table[code];
      text.append(entry.bytes.data(), entry.length);
    }
  }
}

}  // namespace blotbook::exporter
