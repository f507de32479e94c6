/*
 * Checks the banners by their shape: row counts, characters used, widths and the repeat of the
 * braid. The words inside the opening banner are compared with block_letter_rows, which the first
 * test examines by itself, and the closing banner is compared with the tail of the opening one.
 */
#include "converter/banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace blotbook::converter {
namespace {

// An empty row passes too, since it holds no character outside the set.
bool only(const std::string& row, std::string_view characters) {
  return row.find_first_not_of(characters) == row.npos;
}

TEST(BannerTest, BlockLettersAreShadedBlocksAfterEightBlanks) {
  for (const char* word : {"BLOTBOOK", "CONVERT"}) {
    SCOPED_TRACE(word);
    const std::vector<std::string> rows = block_letter_rows(word);
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::size_t blanks = i == 5 ? 9 : 8;
      EXPECT_EQ(rows[i].find_first_not_of(' '), blanks) << i;
      EXPECT_TRUE(only(rows[i], " \xB1\xDB\xDC\xDF")) << i;
    }
    EXPECT_TRUE(only(rows[5], " \xDF"));  // the bottom row is all shadow
  }
  // Rows differ in length once their trailing blanks are gone, so the longest one gives the width
  // of a word.
  const auto widest = [](const std::vector<std::string>& rows) {
    return std::max_element(rows.begin(), rows.end(),
                            [](const auto& a, const auto& b) { return a.size() < b.size(); })
        ->size();
  };
  EXPECT_EQ(widest(block_letter_rows("BLOTBOOK")), 72u);
  EXPECT_LT(widest(block_letter_rows("CONVERT")), 72u);
}

TEST(BannerTest, OpeningBannerHasItsBraidBetweenTwoRowsOfHalfBlocks) {
  const std::vector<std::string> rows = opening_banner_rows();
  // Blocks, four braid rows, blocks and an empty row make 7; two words of six rows, each with an
  // empty row after it, add 14.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0], std::string(79, '\xDC'));
  for (std::size_t i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    // The cut falls on the ninth character of the pattern: a blank in the outer rows, which are
    // trimmed to 78, and a line in the inner ones, which stay at 79.
    EXPECT_TRUE(rows[i].size() == 78 || rows[i].size() == 79);
    EXPECT_TRUE(only(rows[i], " \xC9\xBB\xC8\xBC\xCD"));
    // The second window ends at 10 + 68 = 78, so it fits the shorter rows as well.
    EXPECT_EQ(rows[i].substr(0, 68), rows[i].substr(10, 68));  // repeats every 10 columns
  }
  EXPECT_EQ(rows[5], std::string(79, '\xDF'));
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(std::vector(rows.begin() + 7, rows.begin() + 13), block_letter_rows("BLOTBOOK"));
  EXPECT_EQ(rows[13], "");
  EXPECT_EQ(std::vector(rows.begin() + 14, rows.begin() + 20), block_letter_rows("CONVERT"));
  EXPECT_EQ(rows[20], "");
}

TEST(BannerTest, ClosingBannerIsSixEmptyRowsAndBothWords) {
  const std::vector<std::string> opening = opening_banner_rows();
  const std::vector<std::string> closing = closing_banner_rows();
  ASSERT_EQ(closing.size(), 20u);
  EXPECT_EQ(std::vector(closing.begin(), closing.begin() + 6), std::vector<std::string>(6));
  EXPECT_EQ(std::vector(closing.begin() + 6, closing.end()),
            std::vector(opening.begin() + 7, opening.end()));
}

}  // namespace
}  // namespace blotbook::converter
