/*
 * Checks the shadow and the placement on tiny hand-made glyphs, small enough to follow cell by
 * cell.
 */
#include "screen/block_letters.h"

#include <gtest/gtest.h>

namespace blotbook::screen {
namespace {

// The first columns of each row, trailing blanks left off.
std::vector<std::string> start_of(const ScreenRows& rows) {
  std::vector<std::string> starts;
  // A row of blanks only gives npos, and npos + 1 is 0, so the whole row is erased.
  for (std::string row : rows) starts.push_back(row.erase(row.find_last_not_of(' ') + 1));
  return starts;
}

TEST(BlockLettersTest, AShadedLetterCastsItsShadowRightAndHalfARowDown) {
  const ScreenRows rows = shaded_letter_rows({Glyph{".#", "##"}}, 2);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 80u);
  // In the second row, column 4 is covered from the left and from above left, hence the full
  // block.
  EXPECT_EQ(start_of(rows),
            (std::vector<std::string>{"  \xB1\xDC", " \xB1\xB1\xDB", "  \xDF\xDF"}));
}

TEST(BlockLettersTest, GlyphsStandBottomAlignedAndTheGivenGapApart) {
  const ScreenRows rows = placed({Glyph{"X", "X"}, Glyph{"^^"}}, 3, 1);
  EXPECT_EQ(start_of(rows), (std::vector<std::string>{"  X", "  X ^^"}));
}

}  // namespace
}  // namespace blotbook::screen
