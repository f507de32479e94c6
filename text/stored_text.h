#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace blotbook::text {

// The Unicode character that keeps a code page 437 byte in stored text: the screen's
// glyph, except 0, which shows as a blank but is kept as U+2400 (␀) so that every byte
// has a character of its own and none is NUL.
char32_t stored_character_of_code_page_437(std::uint8_t code);

// The UTF-8 text that keeps code page 437 bytes, the trailing spaces (and only they)
// dropped.
std::string stored_text_of_code_page_437(std::string_view bytes);

// The code page 437 bytes of stored text, padded with spaces to `width`: nullopt when the
// text is no UTF-8, holds a character code page 437 has not, or is longer than `width`.
std::optional<std::string> code_page_437_of_stored_text(std::string_view utf8, std::size_t width);

}  // namespace blotbook::text
