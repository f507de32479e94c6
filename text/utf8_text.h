#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace blotbook::text {

// The two characters a code page 437 byte may stand for in UTF-8 text: the screen's glyph
// (0 a blank), or the one stored text keeps (0 as U+2400 ␀, so that every byte has a
// character of its own and none is NUL).
enum class Utf8Form { screen, stored };

// The Unicode character of a code page 437 byte in the form.
char32_t character_of_code_page_437(std::uint8_t code, Utf8Form form);

// Appends the UTF-8 text of code page 437 bytes in the form, with the trailing bytes that
// it shows blank dropped: spaces, and on the screen NULs too.
void append_utf8_text(std::string_view code_page_437, Utf8Form form, std::string& text);

}  // namespace blotbook::text
