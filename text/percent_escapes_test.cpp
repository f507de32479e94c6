/*
 * Checks decoding on complete, cut short and malformed escapes, and encoding by its exact output
 * and by a round trip.
 */
#include "text/percent_escapes.h"

#include <gtest/gtest.h>

namespace blotbook::text {
namespace {

// In "%4g%41" the broken escape must not swallow the good one after it. The decoded NUL needs a
// view with an explicit length, as a plain literal would end there.
TEST(PercentEscapes, DecodesEachTwoDigitEscapeAndLeavesAnyOtherPercentSign) {
  const struct {
    std::string_view text, decoded;
  } cases[] = {
      {"pass%40word", "pass@word"},
      {"%2f%2F", "//"},
      {"%", "%"},
      {"%4", "%4"},
      {"%4g%41", "%4gA"},
      {"100%", "100%"},
      {"%%41", "%A"},
      {"%00x", std::string_view("\0x", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decoded(c.text), c.decoded) << c.text;
}

TEST(PercentEscapes, EncodesEveryByteInEitherCaseAndDecodesBack) {
  // 0xff is there for its high bit, which a signed char would mishandle.
  const std::string bytes = "a\xff/";
  EXPECT_EQ(percent_encoded(bytes, HexCase::upper), "%61%FF%2F");
  EXPECT_EQ(percent_encoded(bytes, HexCase::lower), "%61%ff%2f");
  EXPECT_EQ(percent_decoded(percent_encoded(bytes, HexCase::lower)), bytes);
}

}  // namespace
}  // namespace blotbook::text
