/*
 * Tables of inputs and expected results for numeric_value and round_half_even; a failing row is
 * named by its input.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace blotbook::console {
namespace {

// Reading stops where the number can no longer go on, so 1.5.6 gives 1.5 and 1e gives 1. A d marks
// an exponent as e does (2d2 is 200), and too large an exponent gives plus or minus DBL_MAX, not
// infinity.
TEST(NumericValueTest, ReadsTheDecimalNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3.6", 3.6},
      {"ABC", 0},
      {"-4", -4},
      {"1e3", 1000},
      {"  12", 12},
      {"\t7", 7},
      {"12abc", 12},
      {"2 3", 2},
      {"", 0},
      {".5", 0.5},
      {"-.25", -0.25},
      {"+8", 8},
      {"1E-2", 0.01},
      {"1e", 1},
      {"1.5.6", 1.5},
      {"-", 0},
      {".", 0},
      {"2d2", 200},
      {"1,5", 1},
      {"1e999", DBL_MAX},
      {"-1e999", -DBL_MAX},
      {"1e-999", 0},
      {"007", 7},
      {"-999999999999999", -999999999999999.0},
      {"12345678901234567", 12345678901234567.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value) << c.text;
}

// 2.5 goes down and 3.5 up, both to the even side.
TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value, rounded;
  } cases[] = {{3.6, 4},   {2.5, 2}, {3.5, 4},   {-2.5, -2}, {-3.5, -4},
               {34.5, 34}, {0.4, 0}, {-0.6, -1}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace blotbook::console
