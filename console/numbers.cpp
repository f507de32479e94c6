/*
 * Turns whole numbers into the text shown on screen and paper, reads the decimal number at the
 * start of a text, and rounds halves to the even neighbour. For reading, number_length finds how
 * much of the text is a number, and numeric_value converts that part, by plain counting for short
 * whole numbers and with from_chars for the rest. A text that starts with no number gives 0, not
 * an error.
 */
#include "console/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace blotbook::console {
namespace {

bool is_digit(char character) {
  return character >= '0' && character <= '9';
}

// Returns the given position when no digit stands there, which is how number_length notices a
// missing run of digits.
std::size_t digits_from(std::string_view text, std::size_t position) {
  while (position < text.size() && is_digit(text[position])) ++position;
  return position;
}

// Length of the decimal number at the start of a text: sign, digits, point, exponent.
std::size_t number_length(std::string_view text, bool& exponent_negative) {
  std::size_t position = 0;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
  const std::size_t whole_start = position;
  position = digits_from(text, position);
  bool has_digits = position > whole_start;
  if (position < text.size() && text[position] == '.') {
    const std::size_t fraction_start = position + 1;
    const std::size_t fraction_end = digits_from(text, fraction_start);
    has_digits = has_digits || fraction_end > fraction_start;
    position = fraction_end;
  }
  // A sign or a point alone is no number, while 5. and .5 both are.
  if (!has_digits) return 0;
  if (position < text.size() && (text[position] == 'e' || text[position] == 'E' ||
                                 text[position] == 'd' || text[position] == 'D')) {
    std::size_t exponent = position + 1;
    const bool negative = exponent < text.size() && text[exponent] == '-';
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponent_end = digits_from(text, exponent);
    // An exponent letter without digits is left out of the number: 12E+ reads as 12.
    if (exponent_end > exponent) {
      exponent_negative = negative;
      position = exponent_end;
    }
  }
  return position;
}

}  // namespace

std::string number_text(int number) {
  char text[16];
  text[0] = number < 0 ? '-' : ' ';
  const long magnitude = number < 0 ? -static_cast<long>(number) : number;
  // The digits start behind the sign or blank, and the last place is held back for the trailing
  // blank: -5 becomes "-5 " and 7 becomes " 7 ".
  char* end = std::to_chars(text + 1, text + sizeof text - 1, magnitude).ptr;
  *end++ = ' ';
  return std::string(text, end);
}

double numeric_value(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  text.remove_prefix(start);
  bool exponent_negative = false;
  const std::size_t length = number_length(text, exponent_negative);
  if (length == 0) return 0;
  const bool signed_number = text.front() == '+' || text.front() == '-';
  const std::string_view whole =
      text.substr(signed_number ? 1 : 0, length - (signed_number ? 1 : 0));
  // A whole number of up to 15 digits is exact in a double at every step; reading it here keeps
  // the library's floating-point reader, a part of the C++ library of its own, out of a start.
  if (whole.size() <= 15 && digits_from(whole, 0) == whole.size()) {
    double value = 0;
    for (const char digit : whole) value = value * 10 + (digit - '0');
    return text.front() == '-' ? -value : value;
  }
  // from_chars takes neither a plus sign nor the old D exponent.
  std::string number(text.substr(0, length));
  const bool negative = number.front() == '-';
  if (number.front() == '+' || negative) number.erase(0, 1);
  for (char& character : number) {
    if (character == 'd' || character == 'D') character = 'e';
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports too large and too small alike and leaves the value unchanged, so the
  // exponent's sign tells them apart: 1E999 gives DBL_MAX and 1E-999 gives 0.
  if (error == std::errc::result_out_of_range) value = exponent_negative ? 0.0 : DBL_MAX;
  return negative ? -value : value;
}

double round_half_even(double value) {
  const double nearest = std::round(value);
  // Halving, rounding and doubling finds the even neighbour: 2.5 gives 2 * round(1.25) = 2 and 3.5
  // gives 2 * round(1.75) = 4, where std::round alone would turn 2.5 into 3.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return nearest;
}

}  // namespace blotbook::console
