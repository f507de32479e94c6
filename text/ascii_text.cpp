/*
 * Compares, raises and trims text by fixed ASCII rules, independent of the locale, with the
 * single-character functions as the base of those for whole texts.
 */
#include "text/ascii_text.h"

namespace blotbook::text {

char upper(char character) {
  // For 'm' this is 109 - 97 + 65 = 77, 'M'.
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                              : character;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& character : result) character = upper(character);
  return result;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool is_blank(char character) {
  return character == ' ' || character == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  // Still a view into the caller's characters, so it must not outlive them; a text of blanks only
  // ends up empty.
  return text;
}

}  // namespace blotbook::text
