/*
 * Runs both date readers over tables of input and expected result, with the refused forms beside
 * the accepted ones. An empty expected date means that nothing was appended.
 */
#include "export/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace blotbook::exporter {
namespace {

// The cases sit on both sides of the split (79, 80, 99, 00), mix upper and lower case, and include
// names that are one digit short or long or carry a further suffix.
TEST(YearOfFileName, TwoDigitsFrom80To99AreThe1900sAndTheRestThe2000s) {
  const struct {
    const char* name;
    std::optional<int> year;
  } cases[] = {
      {"ARREST91.DAT", 1991},
      {"ARREST80.DAT", 1980},
      {"ARREST99.DAT", 1999},
      {"ARREST00.DAT", 2000},
      {"ARREST26.DAT", 2026},
      {"ARREST79.DAT", 2079},
      {"arrest91.dat", 1991},
      {"Arrest05.Dat", 2005},
      {"ARREST2.DAT", std::nullopt},
      {"ARREST5X.DAT", std::nullopt},
      {"ARREST991.DAT", std::nullopt},
      {"ARREST91.TMP", std::nullopt},
      {"CASES91.DAT", std::nullopt},
      {"ARREST91.DAT.BAK", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(year_of_file_name(test.name), test.year) << test.name;
  }
}

// The same two digits can give different years: 05.06.00 in a 2000 file is that year itself, while
// 05.06.99 falls back to 1999. Refused are impossible days, other separators, missing leading
// zeros and words typed in place of a date.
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
    // A new string for each case, since append_iso_date adds to what is there.
    std::string iso;
    append_iso_date(test.stored, test.file_year, iso);
    EXPECT_EQ(iso, test.iso) << test.stored << " in " << test.file_year;
  }
}

}  // namespace
}  // namespace blotbook::exporter
