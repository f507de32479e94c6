#include "recordbook/block_letters.h"

#include <string_view>

namespace blotbook::recordbook {
namespace {

using screen::Glyph;

// The menu screen's first letter, seven rows high.
const Glyph tall_b{"######.", "##...##", "##...##", "######.", "##...##", "##...##", "######."};

// The title screens' K is a column narrower than the converter's.
const Glyph narrow_k{"##..##", "##.##.", "####..", "##.##.", "##..##"};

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

// Half-block letters one column apart.
ScreenRows half_block_rows(std::string_view word, Glyph (*glyph)(char), int first_column) {
  std::vector<Glyph> glyphs;
  for (const char letter : word) glyphs.push_back(glyph(letter));
  ScreenRows rows = screen::placed(glyphs, first_column, 1);
  for (std::string& row : rows) {
    for (char& cell : row) {
      if (cell == 'X') cell = screen::full_block;
      if (cell == '^') cell = screen::upper_half_block;
    }
  }
  return rows;
}

// BLOTBOOK with the narrow K and a first letter of its own.
ScreenRows blotbook_rows(const Glyph& first_letter, int first_column) {
  std::vector<Glyph> glyphs = screen::shaded_glyphs("LOTBOO");
  glyphs.insert(glyphs.begin(), first_letter);
  glyphs.push_back(narrow_k);
  return screen::shaded_letter_rows(glyphs, first_column);
}

}  // namespace

ScreenRows title_letter_rows() {
  return blotbook_rows(screen::shaded_glyph('B'), 10);
}

ScreenRows menu_letter_rows() {
  return blotbook_rows(tall_b, 8);
}

ScreenRows menu_word_rows() {
  return half_block_rows("MENU", menu_glyph, 29);
}

ScreenRows version_letter_rows() {
  return half_block_rows("VERSION 5o00", small_glyph, 15);
}

void write_title_letters(console::Console& console, int first_row) {
  const ScreenRows rows = title_letter_rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console.locate(first_row + static_cast<int>(i), 1);
    console.write(rows[i]);
  }
}

}  // namespace blotbook::recordbook
