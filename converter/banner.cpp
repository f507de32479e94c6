#include "converter/banner.h"

#include <array>

namespace blotbook::converter {
namespace {

constexpr char medium_shade = '\xB1';
constexpr char full_block = '\xDB';
constexpr char lower_half = '\xDC';
constexpr char upper_half = '\xDF';

constexpr int letter_rows = 5;

struct Letter {
  char name;
  std::array<std::string_view, letter_rows> pixels;
};

constexpr std::array<Letter, 10> letters{{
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

const Letter& letter(char name) {
  for (const Letter& candidate : letters) {
    if (candidate.name == name) return candidate;
  }
  return letters.front();
}

bool filled(const Letter& shape, int row, int column) {
  if (row < 0 || row >= letter_rows || column < 0) return false;
  const std::string_view pixels = shape.pixels[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < pixels.size() &&
         pixels[static_cast<std::size_t>(column)] == '#';
}

// A cell of a letter: its body, or the shadow it casts one column right and half a row down.
char cell(const Letter& shape, int row, int column) {
  if (filled(shape, row, column)) return medium_shade;
  const bool upper = filled(shape, row - 1, column - 1);
  const bool lower = filled(shape, row, column - 1);
  if (upper && lower) return full_block;
  if (upper) return upper_half;
  return lower ? lower_half : ' ';
}

std::string without_trailing_blanks(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

void append(std::vector<std::string>& rows, const std::vector<std::string>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

// Four rows of a braid of double lines that repeats every 10 columns.
std::vector<std::string> braid_rows() {
  const std::array<std::string_view, 4> period{
      "   \xC9\xCD\xCD\xCD\xBB  ",
      "\xCD\xCD\xCD\xBC   \xC8\xCD\xCD",
      "\xCD\xCD\xCD\xBB   \xC9\xCD\xCD",
      "   \xC8\xCD\xCD\xCD\xBC  ",
  };
  std::vector<std::string> rows;
  for (const std::string_view pattern : period) {
    std::string row;
    while (row.size() < 79) row += pattern;
    row.resize(79);
    rows.push_back(without_trailing_blanks(std::move(row)));
  }
  return rows;
}

std::vector<std::string> both_words() {
  std::vector<std::string> rows = block_letter_rows("BLOTBOOK");
  rows.emplace_back();
  append(rows, block_letter_rows("CONVERT"));
  rows.emplace_back();
  return rows;
}

}  // namespace

std::vector<std::string> block_letter_rows(std::string_view word) {
  std::vector<std::string> rows(letter_rows + 1, std::string(8, ' '));
  for (std::size_t i = 0; i < word.size(); ++i) {
    const Letter& shape = letter(word[i]);
    const int width = static_cast<int>(shape.pixels.front().size()) + 1;  // with its shadow
    for (int row = 0; row <= letter_rows; ++row) {
      if (i > 0) rows[static_cast<std::size_t>(row)] += ' ';
      for (int column = 0; column < width; ++column) {
        rows[static_cast<std::size_t>(row)] += cell(shape, row, column);
      }
    }
  }
  for (std::string& row : rows) row = without_trailing_blanks(std::move(row));
  return rows;
}

std::vector<std::string> opening_banner_rows() {
  std::vector<std::string> rows{std::string(79, lower_half)};
  append(rows, braid_rows());
  rows.emplace_back(79, upper_half);
  rows.emplace_back();
  append(rows, both_words());
  return rows;
}

std::vector<std::string> closing_banner_rows() {
  std::vector<std::string> rows(6);
  append(rows, both_words());
  return rows;
}

}  // namespace blotbook::converter
