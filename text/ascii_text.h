#pragma once

#include <string>
#include <string_view>

// Letter case and blanks as DOS and the old program knew them: ASCII only, so code page
// 437's accented letters stay as they are.
namespace blotbook::text {

// Upper case of the letters a to z only.
char upper(char character);
std::string upper(std::string_view text);

// Whether two texts are the same but for the case of a to z.
bool same_ignoring_case(std::string_view a, std::string_view b);

// A blank is a space or a tab.
bool is_blank(char character);

// The text without its blanks at both ends.
std::string_view trimmed(std::string_view text);

}  // namespace blotbook::text
