#pragma once

#include <string>
#include <string_view>

namespace blotbook::text {

// The text with each %XX (two hex digits, either case) made the byte it stands for, as a URI
// is read; a % without two hex digits after it stays as it is.
std::string percent_decoded(std::string_view text);

// Every byte as %XX, its hex digits upper case or lower case.
enum class HexCase { upper, lower };
std::string percent_encoded(std::string_view text, HexCase hex_case);

}  // namespace blotbook::text
