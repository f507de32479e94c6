/*
 * Pins the exact names that joining gives and the year endings accepted or refused in them.
 */
#include "converter/file_names.h"

#include <gtest/gtest.h>

namespace blotbook::converter {
namespace {

TEST(FileNamesTest, JoinDriveAndPathWithTheYearsLastTwoCharacters) {
  EXPECT_EQ(old_file_name("C:\\", "POLICE\\", "1991"), "C:\\POLICE\\ARREST91.DAT");
  EXPECT_EQ(temporary_file_name("D:\\", "", "1990"), "D:\\ARREST90.TMP");
  EXPECT_EQ(old_file_name("C:\\", "", "91"), "C:\\ARREST91.DAT");
  // Position alone decides, not whether the characters are digits, and the next case shows that a
  // small letter is kept.
  EXPECT_EQ(old_file_name("C:\\", "", "1991A"), "C:\\ARREST1A.DAT");
  EXPECT_EQ(old_file_name("C:\\", "", "1991a"), "C:\\ARREST1a.DAT");
  EXPECT_EQ(temporary_file_name("A:\\", "X\\", "7"), "A:\\X\\ARREST7.TMP");
}

TEST(FileNamesTest, YearFitsAFileNameUnlessItsLastTwoCharactersCannotStandInOne) {
  // In the fourth year both backslashes stand before the last two characters, so they never reach
  // the name.
  for (const char* year : {"1991", "91", "1991A", "\\\\91", "19\x82\x41", "7"}) {
    EXPECT_TRUE(year_fits_file_name(year)) << year;
  }
  // Each year has its refused character among the last two, either first ("19 1") or last
  // ("199.").
  for (const char* year : {"19\\1", "19/1", "199.", "19:1", "19*1", "199?", "19\"1", "19<1", "19>1",
                           "19|1", "19 1", "19\t1", "19\x7f"}) {
    EXPECT_FALSE(year_fits_file_name(year)) << year;
  }
}

}  // namespace
}  // namespace blotbook::converter
