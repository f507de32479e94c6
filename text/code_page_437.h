#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace blotbook::text {

// The Unicode character that shows a code page 437 character, control codes included
// (1 is ☺, 7 is •); 0 shows as a blank and 255 as a no-break space.
char32_t unicode_of_code_page_437(std::uint8_t code);

// The code page 437 character of a Unicode character, nullopt when it has none.
std::optional<std::uint8_t> code_page_437_of_unicode(char32_t character);

// The UTF-8 bytes of a Unicode character.
std::string utf8_of(char32_t character);

}  // namespace blotbook::text
