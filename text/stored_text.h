#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace blotbook::text {

// The UTF-8 text that keeps code page 437 bytes (text/utf8_text.h's stored form), the
// trailing spaces (and only they) dropped.
std::string stored_text_of_code_page_437(std::string_view bytes);

// The code page 437 bytes of stored text, padded with spaces to `width`: nullopt when the
// text is no UTF-8, holds a character code page 437 has not, or is longer than `width`.
std::optional<std::string> code_page_437_of_stored_text(std::string_view utf8, std::size_t width);

}  // namespace blotbook::text
