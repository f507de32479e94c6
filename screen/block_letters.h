#pragma once

#include <string>
#include <string_view>
#include <vector>

// Block letters of code page 437 blocks, for the title screens, the farewell and the
// converter's banners.
namespace blotbook::screen {

inline constexpr char medium_shade = '\xB1';
inline constexpr char full_block = '\xDB';
inline constexpr char lower_half_block = '\xDC';
inline constexpr char upper_half_block = '\xDF';

// A letter as rows of equal width; '#' (or 'X' and '^' for half-block letters) draws.
using Glyph = std::vector<std::string_view>;

// Rows of 80 characters, blanks around the letters.
using ScreenRows = std::vector<std::string>;

// The shaded letters B C E K L N O R T V, five rows high and two columns thick.
Glyph shaded_glyph(char letter);
std::vector<Glyph> shaded_glyphs(std::string_view word);

// Glyphs side by side from a column, bottom-aligned, `gap` columns apart.
ScreenRows placed(const std::vector<Glyph>& glyphs, int first_column, std::size_t gap);

// Glyphs from a column, two columns apart, in medium shade with a shadow one column to the
// right and half a row down: a row more than the tallest glyph.
ScreenRows shaded_letter_rows(const std::vector<Glyph>& glyphs, int first_column);

}  // namespace blotbook::screen
