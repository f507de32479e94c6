#pragma once

#include <string>
#include <string_view>

namespace blotbook::console {

// Numeric value of a text: a decimal number read from its start after leading blanks;
// 0 when it does not begin with one.
double numeric_value(std::string_view text);

// The nearest whole number, a value exactly halfway going to the even neighbour.
double round_half_even(double value);

// A whole number as the screen and the printer show it: a blank (or minus sign), the
// digits and one more blank.
std::string number_text(int number);

}  // namespace blotbook::console
