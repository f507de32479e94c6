#include "export/dates.h"

#include <gtest/gtest.h>

#include <optional>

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

}  // namespace
}  // namespace blotbook::exporter
