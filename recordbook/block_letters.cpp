#include "recordbook/block_letters.h"

#include <string_view>

#include "machine/machine.h"

namespace blotbook::recordbook {
namespace {

constexpr char medium_shade = static_cast<char>(177);
constexpr char full_block = static_cast<char>(219);
constexpr char lower_half_block = static_cast<char>(220);
constexpr char upper_half_block = static_cast<char>(223);

constexpr std::size_t row_width = machine::screen_columns;

// A letter as rows of equal width; '#' (or 'X' and '^' for half-block letters) draws.
using Glyph = std::vector<std::string_view>;

// Five rows high, two columns thick, for the shaded letters.
Glyph shaded_glyph(char letter) {
  switch (letter) {
    case 'B':
      return {"#####.", "##..##", "#####.", "##..##", "#####."};
    case 'L':
      return {"##....", "##....", "##....", "##....", "######"};
    case 'O':
      return {".####.", "##..##", "##..##", "##..##", ".####."};
    case 'T':
      return {"######", "..##..", "..##..", "..##..", "..##.."};
    default:  // K
      return {"##..##", "##.##.", "####..", "##.##.", "##..##"};
  }
}

// The menu screen's first letter, seven rows high.
const Glyph tall_b{"######.", "##...##", "##...##", "######.", "##...##", "##...##", "######."};

// 'X' full block, '^' upper half block: the letters end half a row into their last row.
Glyph menu_glyph(char letter) {
  switch (letter) {
    case 'M':
      return {"XXX XXX", "XX^X^XX", "XX ^ XX", "XX   XX", "^^   ^^"};
    case 'E':
      return {"XX^^^^", "XX    ", "XX^^^ ", "XX    ", "^^^^^^"};
    case 'N':
      return {"XXX  XX", "XX^X XX", "XX ^XXX", "XX  ^XX", "^^   ^^"};
    default:  // U
      return {"XX   XX", "XX   XX", "XX   XX", "XX   XX", "^^^^^^^"};
  }
}

// Three rows high; 'o' is the small letter that stands for the decimal point.
Glyph small_glyph(char letter) {
  switch (letter) {
    case 'V':
      return {"X X", "X X", " ^ "};
    case 'E':
      return {"X^^", "X^ ", "^^^"};
    case 'R':
      return {"X^X", "XX^", "^ ^"};
    case 'S':
    case '5':
      return {"X^^", "^^X", "^^^"};
    case 'I':
      return {"^X^", " X ", "^^^"};
    case 'O':
    case '0':
      return {"X^X", "X X", "^^^"};
    case 'N':
      return {"X^ X", "X ^X", "^  ^"};
    case 'o':
      return {"   ", "X^X", "^^^"};
    default:  // the blank between words
      return {" ", " ", " "};
  }
}

// Glyphs side by side from a column, bottom-aligned in `height` rows, `gap` columns apart.
std::vector<std::string> place(const std::vector<Glyph>& glyphs, int first_column,
                               std::size_t height, std::size_t gap, char blank) {
  std::vector<std::string> rows(height, std::string(row_width, blank));
  std::size_t column = static_cast<std::size_t>(first_column - 1);
  for (const Glyph& glyph : glyphs) {
    const std::size_t top = height - glyph.size();
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      rows[top + row].replace(column, glyph[row].size(), glyph[row]);
    }
    column += glyph.front().size() + gap;
  }
  return rows;
}

// The letters in medium shade with a shadow one column to the right and half a row down:
// a blank cell shows the halves that the shadows of its neighbours cover, which gives full
// blocks along right sides, lower halves along top edges and one row of upper halves below.
ScreenRows shaded(const std::vector<std::string>& body) {
  const auto is_body = [&body](std::size_t row, std::size_t column) {
    return row < body.size() && body[row][column] == '#';
  };
  ScreenRows rows;
  for (std::size_t row = 0; row <= body.size(); ++row) {
    std::string line(row_width, ' ');
    for (std::size_t column = 0; column < row_width; ++column) {
      if (is_body(row, column)) {
        line[column] = medium_shade;
        continue;
      }
      if (column == 0) continue;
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

ScreenRows half_blocks(std::vector<std::string> rows) {
  for (std::string& row : rows) {
    for (char& cell : row) {
      if (cell == 'X') cell = full_block;
      if (cell == '^') cell = upper_half_block;
    }
  }
  return rows;
}

std::vector<Glyph> glyphs_of(std::string_view word, Glyph (*glyph)(char)) {
  std::vector<Glyph> glyphs;
  for (const char letter : word) glyphs.push_back(glyph(letter));
  return glyphs;
}

}  // namespace

ScreenRows title_letter_rows() {
  return shaded(place(glyphs_of("BLOTBOOK", shaded_glyph), 10, 5, 2, '.'));
}

ScreenRows menu_letter_rows() {
  std::vector<Glyph> glyphs = glyphs_of("LOTBOOK", shaded_glyph);
  glyphs.insert(glyphs.begin(), tall_b);
  return shaded(place(glyphs, 8, tall_b.size(), 2, '.'));
}

ScreenRows menu_word_rows() {
  return half_blocks(place(glyphs_of("MENU", menu_glyph), 29, 5, 1, ' '));
}

ScreenRows version_letter_rows() {
  return half_blocks(place(glyphs_of("VERSION 5o00", small_glyph), 15, 3, 1, ' '));
}

void write_title_letters(console::Console& console, int first_row) {
  const ScreenRows rows = title_letter_rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console.locate(first_row + static_cast<int>(i), 1);
    console.write(rows[i]);
  }
}

}  // namespace blotbook::recordbook
