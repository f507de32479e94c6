/*
 * Draws large letters as text rows for the 80-column screen. shaded_glyphs looks up each
 * character's pattern, placed lays the patterns side by side on blank rows, and shaded_letter_rows
 * turns the drawn cells into shading and works out the shadow around them. Callers must choose a
 * first column of at least 1 and glyphs that fit in the row, since the column arithmetic does not
 * clip.
 */
#include "screen/block_letters.h"

#include <algorithm>
#include <array>

#include "machine/machine.h"

namespace blotbook::screen {
namespace {

constexpr std::size_t row_width = machine::screen_columns;

struct ShadedLetter {
  char name;
  std::array<std::string_view, 5> rows;
};

// Widths may differ between letters, as with K at seven columns, but the rows of one letter must
// be equally long.
constexpr std::array<ShadedLetter, 10> shaded_letters{{
    {'B', {"#####.", "##..##", "#####.", "##..##", "#####."}},
    {'C', {"######", "##....", "##....", "##....", "######"}},
    {'E', {"######", "##....", "#####.", "##....", "######"}},
    {'K', {"##...##", "##..##.", "#####..", "##..##.", "##...##"}},
    {'L', {"##....", "##....", "##....", "##....", "######"}},
    {'N', {"##..##", "###.##", "######", "##.###", "##..##"}},
    {'O', {".####.", "##..##", "##..##", "##..##", ".####."}},
    {'R', {"#####.", "##..##", "#####.", "##.##.", "##..##"}},
    {'T', {"######", "..##..", "..##..", "..##..", "..##.."}},
    {'V', {"##..##", "##..##", "##..##", ".####.", "..##.."}},
}};

}  // namespace

// A character without an entry, lower case included, gets the first entry, B. The views point at
// string literals, so the glyph stays valid after the call.
Glyph shaded_glyph(char letter) {
  const auto found =
      std::find_if(shaded_letters.begin(), shaded_letters.end(),
                   [letter](const ShadedLetter& shaded) { return shaded.name == letter; });
  const ShadedLetter& shaded = found == shaded_letters.end() ? shaded_letters.front() : *found;
  return Glyph(shaded.rows.begin(), shaded.rows.end());
}

std::vector<Glyph> shaded_glyphs(std::string_view word) {
  std::vector<Glyph> glyphs;
  for (const char letter : word) glyphs.push_back(shaded_glyph(letter));
  return glyphs;
}

ScreenRows placed(const std::vector<Glyph>& glyphs, int first_column, std::size_t gap) {
  std::size_t height = 0;
  for (const Glyph& glyph : glyphs) height = std::max(height, glyph.size());
  ScreenRows rows(height, std::string(row_width, ' '));
  std::size_t column = static_cast<std::size_t>(first_column - 1);
  for (const Glyph& glyph : glyphs) {
    // A glyph of one row beside one of two gets top = 1, which puts it on the lower row.
    const std::size_t top = height - glyph.size();
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      rows[top + row].replace(column, glyph[row].size(), glyph[row]);
    }
    // The advance uses the width of the first row, so a glyph must have at least one row.
    column += glyph.front().size() + gap;
  }
  return rows;
}

// A blank cell shows the halves that the shadows of its neighbours cover, which gives full
// blocks along right sides, lower halves along top edges and one row of upper halves below.
ScreenRows shaded_letter_rows(const std::vector<Glyph>& glyphs, int first_column) {
  const ScreenRows body = placed(glyphs, first_column, 2);
  const auto is_body = [&body](std::size_t row, std::size_t column) {
    return row < body.size() && body[row][column] == '#';
  };
  ScreenRows rows;
  // The extra round past the last body row holds the shadow's bottom edge; is_body answers false
  // for that row.
  for (std::size_t row = 0; row <= body.size(); ++row) {
    std::string line(row_width, ' ');
    for (std::size_t column = 0; column < row_width; ++column) {
      if (is_body(row, column)) {
        line[column] = medium_shade;
        continue;
      }
      // Column 0 has no left neighbour to cast a shadow on it, and column - 1 would wrap around.
      if (column == 0) continue;
      // A drawn cell shades the lower half of the cell to its right and the upper half of the one
      // below that.
      const bool upper = row > 0 && is_body(row - 1, column - 1);
      const bool lower = is_body(row, column - 1);
      if (upper && lower) {
        line[column] = full_block;
      } else if (upper) {
        line[column] = upper_half_block;
      } else if (lower) {
        line[column] = lower_half_block;
      }
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace blotbook::screen
