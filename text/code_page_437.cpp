/*
 * Translates between code page 437 bytes and Unicode through two glyph tables with ASCII in the
 * gap between them, and writes a Unicode character as UTF-8. The way back has no table of its own:
 * it searches the forward mapping, so the two directions cannot drift apart.
 */
#include "text/code_page_437.h"

#include <array>

namespace blotbook::text {
namespace {

// Glyphs of codes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> control_glyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by code - 127, so 127 is entry 0 and 255 is entry 128; an entry added or lost shifts
// every glyph after it.
constexpr std::array<char32_t, 129> upper_glyphs = {
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì',
    U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£',
    U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½',
    U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷',
    U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

char32_t unicode_of_code_page_437(std::uint8_t code) {
  if (code < 32) return control_glyphs[code];
  if (code < 127) return code;
  return upper_glyphs[code - 127];
}

std::optional<std::uint8_t> code_page_437_of_unicode(char32_t character) {
  // More than a shortcut: code 0 also shows as a blank, so the search below would turn a space
  // into 0 instead of 32.
  if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
  for (int code = 0; code < 256; ++code) {
    if (unicode_of_code_page_437(static_cast<std::uint8_t>(code)) == character) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

// The character must be a valid Unicode code point, as its range is not checked here. For é, 0xE9,
// the upper bits give 0xC0 | 3 = 0xC3 and the lower six 0x80 | 0x29 = 0xA9.
std::string utf8_of(char32_t character) {
  std::string bytes;
  const auto c = static_cast<std::uint32_t>(character);
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

}  // namespace blotbook::text
