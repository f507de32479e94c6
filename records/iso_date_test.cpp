/*
 * Runs a table of stored dates through append_iso_date, where an empty expected text means that
 * nothing may be appended.
 */
#include "records/iso_date.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::records {
namespace {

// The same two digits can change century with the file year: "02.29.00" is a valid date in a 2000
// file, but in a 1999 file it falls in 1900 and is refused. Texts with slashes, single digits or a
// leading blank fail on their shape.
TEST(IsoDate, ValidMonthDayAndYearGetTheLatestCenturyNotAfterTheFileYear) {
  const struct {
    const char* stored;
    int file_year;
    const char* iso;
  } cases[] = {
      {"03.15.91", 1991, "1991-03-15"}, {"12.31.61", 1991, "1961-12-31"},
      {"01.01.92", 1991, "1892-01-01"}, {"07.04.05", 2026, "2005-07-04"},
      {"07.04.27", 2026, "1927-07-04"}, {"07.04.26", 2026, "2026-07-04"},
      {"05.06.00", 2000, "2000-05-06"}, {"05.06.99", 2000, "1999-05-06"},
      {"02.29.00", 2000, "2000-02-29"},  // 2000 is a leap year
      {"02.29.00", 1999, ""},            // 1900 is not
      {"02.29.88", 1991, "1988-02-29"}, {"02.29.91", 1991, ""},
      {"02.30.88", 1991, ""},           {"04.31.91", 1991, ""},
      {"13.01.91", 1991, ""},           {"00.10.91", 1991, ""},
      {"10.00.91", 1991, ""},           {"10.32.91", 1991, ""},
      {"1/2/61  ", 1991, ""},           {"1.2.61  ", 1991, ""},
      {"01/02/61", 1991, ""},           {"01.02.1961", 1991, ""},
      {" 1.02.61", 1991, ""},           {"NO DOB  ", 1991, ""},
      {"UNSTATED", 1991, ""},           {"        ", 1991, ""},
      {"0A.02.61", 1991, ""},
  };
  for (const auto& test : cases) {
    // A fresh string for each case, because the function appends and an earlier date would
    // otherwise remain in front.
    std::string iso;
    append_iso_date(test.stored, test.file_year, iso);
    EXPECT_EQ(iso, test.iso) << test.stored << " in " << test.file_year;
  }
}

}  // namespace
}  // namespace blotbook::records
