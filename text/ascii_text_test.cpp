/*
 * Pins the ASCII-only rules for case and blanks, mostly through characters that must stay
 * untouched.
 */
#include "text/ascii_text.h"

#include <gtest/gtest.h>

namespace blotbook::text {
namespace {

TEST(AsciiTextTest, UpperChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(upper("exit"), "EXIT");
  EXPECT_EQ(upper('m'), 'M');
  // The backquote and the brace are the neighbours of a and z, so they catch a range that is one
  // too wide.
  EXPECT_EQ(upper("Smith, John 3rd \x82\xa0{}`@"), "SMITH, JOHN 3RD \x82\xa0{}`@");
}

TEST(AsciiTextTest, SameIgnoringCaseComparesWholeTexts) {
  EXPECT_TRUE(same_ignoring_case("arrest91.dat", "ARREST91.DAT"));
  EXPECT_FALSE(same_ignoring_case("ARREST91.DA", "ARREST91.DAT"));
  EXPECT_FALSE(same_ignoring_case("\x82", "\x90"));  // é and É are other letters to DOS
}

TEST(AsciiTextTest, TrimmedDropsSpacesAndTabsAtBothEnds) {
  EXPECT_EQ(trimmed(" \tECHO OFF \t"), "ECHO OFF");
  EXPECT_EQ(trimmed(" \t "), "");
  // Line ends are not blanks, so they stay and also shield what is inside them.
  EXPECT_EQ(trimmed("\rA\n"), "\rA\n");
}

}  // namespace
}  // namespace blotbook::text
