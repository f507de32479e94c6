/*
 * Builds the banners as rows of code page 437 characters. Both end in the rows of both_words, so
 * their lettering is the same; the opening one puts the braid between two rows of half blocks
 * above it, the closing one starts with empty rows.
 */
#include "converter/banner.h"

#include <array>

#include "screen/block_letters.h"

namespace blotbook::converter {
namespace {

std::string without_trailing_blanks(std::string row) {
  // For a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // row is erased.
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
    // Eight periods make 80 characters; the last one is cut to keep the row at 79.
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
  std::vector<std::string> rows = screen::shaded_letter_rows(screen::shaded_glyphs(word), 9);
  for (std::string& row : rows) row = without_trailing_blanks(std::move(row));
  return rows;
}

std::vector<std::string> opening_banner_rows() {
  std::vector<std::string> rows{std::string(79, screen::lower_half_block)};
  append(rows, braid_rows());
  // Builds a string of 79 copies of the block in place; the call without arguments below it adds
  // an empty row.
  rows.emplace_back(79, screen::upper_half_block);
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
