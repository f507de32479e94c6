/*
 * Checks typed_entry_number on its own, from a table of answers and with no screen or year file.
 */
#include "recordbook/entry_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "testing/case_table.h"

namespace blotbook::recordbook {
namespace {

// Rounding comes before the range check: 0.4 becomes 0 and is refused, 2.5 goes to the even 2, and
// 3.6 to 4. Trailing letters are passed over, so 3X is 3.
TEST(TypedEntryNumber, IsTheRoundedNumericValueFromOneTo32767) {
  const struct {
    std::string_view what;      // the typed answer
    std::optional<int> number;  // nothing: not a valid entry number
  } cases[] = {
      {"0", std::nullopt},
      {"ABC", std::nullopt},
      {"-4", std::nullopt},
      {"", std::nullopt},
      {"0.4", std::nullopt},
      {"40000", std::nullopt},
      {"1e9", std::nullopt},
      {"32768", std::nullopt},
      {"3.6", 4},
      {"2.5", 2},
      {"  1 ", 1},
      {"3X", 3},
      {"6", 6},
      {"32767", 32767},
  };
  testing::for_each_case(cases, [](const auto& test) {
    const std::optional<std::int16_t> number = typed_entry_number(test.what);
    // Must hold before the values are compared, for an empty optional has none to read.
    ASSERT_EQ(number.has_value(), test.number.has_value());
    if (number) {
      EXPECT_EQ(*number, *test.number);
    }
  });
}

}  // namespace
}  // namespace blotbook::recordbook
