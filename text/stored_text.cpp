#include "text/stored_text.h"

#include <cstdint>
#include <unordered_map>

#include "text/utf8_text.h"

namespace blotbook::text {
namespace {

const std::unordered_map<char32_t, std::uint8_t>& codes() {
  static const std::unordered_map<char32_t, std::uint8_t> table = [] {
    std::unordered_map<char32_t, std::uint8_t> built;
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      built.emplace(character_of_code_page_437(byte, Utf8Form::stored), byte);
    }
    return built;
  }();
  return table;
}

// The next character of UTF-8 text from `at`, moving past it; nullopt when the bytes
// there are no well-formed UTF-8.
std::optional<char32_t> next_character(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(utf8[at++]);
  if (lead < 0x80) return lead;
  int continuation_count;
  char32_t character;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2.
  if (lead >= 0xC2 && lead < 0xE0) {
    continuation_count = 1;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    continuation_count = 2;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    continuation_count = 3;
    character = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < continuation_count; ++i) {
    if (at == utf8.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(utf8[at++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: for Ç, 0xC3 0x87, the lead leaves 3, and 3 * 64 + 7 =
    // 0xC7.
    character = (character << 6) | (next & 0x3F);
  }
  return character;
}

}  // namespace

std::string stored_text_of_code_page_437(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  append_utf8_text(bytes, Utf8Form::stored, text);
  return text;
}

std::optional<std::string> code_page_437_of_stored_text(std::string_view utf8, std::size_t width) {
  std::string bytes;
  bytes.reserve(width);
  const auto& table = codes();
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> character = next_character(utf8, at);
    // Width counts code page bytes, not UTF-8 bytes, and is tested before adding, so a text that
    // fills the field exactly is accepted.
    if (!character || bytes.size() == width) return std::nullopt;
    // Printable ASCII, most of a case's text, is the same in code page 437.
    if (*character >= U' ' && *character < U'\x7f') {
      bytes += static_cast<char>(*character);
      continue;
    }
    const auto code = table.find(*character);
    // Control characters end here as well, NUL and DEL included: the table knows those codes only
    // by their glyphs.
    if (code == table.end()) return std::nullopt;
    bytes += static_cast<char>(code->second);
  }
  // Never shortens, as the loop stops at the width; an empty text becomes a field of spaces.
  bytes.resize(width, ' ');
  return bytes;
}

}  // namespace blotbook::text
