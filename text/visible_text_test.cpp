#include "text/visible_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace blotbook::text {
namespace {

std::string hex(unsigned byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  return escape;
}

TEST(VisibleTextTest, EveryByteAloneIsItselfOnlyWhenPrintableAscii) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string expected = byte == 0x1B                  ? "\\e"
                                 : byte >= 0x20 && byte < 0x7F ? std::string(1, char(byte))
                                                               : hex(byte);
    EXPECT_EQ(visible_text(std::string(1, char(byte))), expected) << "byte " << hex(byte);
  }
}

TEST(VisibleTextTest, TheUtf8OfEveryC1ControlShowsItsTwoBytes) {
  for (unsigned code = 0x80; code <= 0x9F; ++code) {
    const std::string utf8{char(0xC2), char(code)};
    EXPECT_EQ(visible_text(utf8), "\\xc2" + hex(code)) << "U+00" << hex(code).substr(2);
  }
}

TEST(VisibleTextTest, ValidUtf8PassesAndInvalidSequencesShowByteByByte) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"JOS\xc3\x89 \xe2\x98\xba \xe2\x95\x94\xe2\x95\x90 \xf0\x9f\x9a\x93 \xc2\xa0|",
       "JOS\xc3\x89 \xe2\x98\xba \xe2\x95\x94\xe2\x95\x90 \xf0\x9f\x9a\x93 \xc2\xa0|"},
      {"evil\x1b]0;OWNED\x07\x1b[2J\xc2\x9bX", "evil\\e]0;OWNED\\x07\\e[2J\\xc2\\x9bX"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      // The direction's controls, beside the marks and dashes next to them that stay.
      {"\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8f\xe2\x80\x94",
       "\\xe2\\x80\\xae\\xe2\\x81\\xa6\xe2\x80\x8f\xe2\x80\x94"},
      {"\xc0\x80 \xc1\xbf", "\\xc0\\x80 \\xc1\\xbf"},     // overlong
      {"\xe0\x80\x80", "\\xe0\\x80\\x80"},                // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},       // past U+10FFFF
      {"\xe2\x98", "\\xe2\\x98"},                         // cut short at the end
      {"\xe2\x41\xf0\x9f\x9a", "\\xe2A\\xf0\\x9f\\x9a"},  // cut short
      {std::string("nul\0", 4), "nul\\x00"},
      {"C:\\CASES\\", "C:\\CASES\\"},
  };
  for (const auto& [bytes, shown] : cases) {
    EXPECT_EQ(visible_text(bytes), shown);
    EXPECT_EQ(visible_text(shown), shown) << "escaped twice: " << shown;
  }
}

}  // namespace
}  // namespace blotbook::text
