#include "text/visible_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace blotbook::text {
namespace {

// Builds the expected escape apart from the code under test; four characters and the closing NUL
// fit in the buffer.
std::string hex(unsigned byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  return escape;
}

TEST(VisibleTextTest, EveryByteAloneIsItselfOnlyWhenPrintableAscii) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    // Bytes from 0x80 up are expected as escapes too, because alone none of them is valid UTF-8.
    const std::string expected = byte == 0x1B                  ? "\\e"
                                 : byte >= 0x20 && byte < 0x7F ? std::string(1, char(byte))
                                                               : hex(byte);
    EXPECT_EQ(visible_text(std::string(1, char(byte))), expected) << "byte " << hex(byte);
  }
}

TEST(VisibleTextTest, TheUtf8OfEveryC1ControlShowsItsTwoBytes) {
  for (unsigned code = 0x80; code <= 0x9F; ++code) {
    const std::string utf8{char(0xC2), char(code)};
    // substr(2) drops the \x from the label, so a failure reads like U+0085.
    EXPECT_EQ(visible_text(utf8), "\\xc2" + hex(code)) << "U+00" << hex(code).substr(2);
  }
}

TEST(VisibleTextTest, EveryDirectionControlShowsItsBytesAndItsNeighboursPass) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"\xe2\x80\x8d", "\xe2\x80\x8d"},     // U+200D, the joiner before the marks
      {"\xe2\x80\x8e", "\\xe2\\x80\\x8e"},  // U+200E left-to-right mark
      {"\xe2\x80\x8f", "\\xe2\\x80\\x8f"},  // U+200F right-to-left mark
      {"\xe2\x80\x90", "\xe2\x80\x90"},     // U+2010 hyphen
      {"\xd8\x9b", "\xd8\x9b"},             // U+061B Arabic semicolon
      {"\xd8\x9c", "\\xd8\\x9c"},           // U+061C Arabic letter mark
      {"\xe2\x80\xa9", "\xe2\x80\xa9"},     // U+2029 paragraph separator
      {"\xe2\x80\xaa", "\\xe2\\x80\\xaa"},  // U+202A left-to-right embedding
      {"\xe2\x80\xab", "\\xe2\\x80\\xab"},  // U+202B
      {"\xe2\x80\xac", "\\xe2\\x80\\xac"},  // U+202C pop directional formatting
      {"\xe2\x80\xad", "\\xe2\\x80\\xad"},  // U+202D
      {"\xe2\x80\xae", "\\xe2\\x80\\xae"},  // U+202E right-to-left override
      {"\xe2\x80\xaf", "\xe2\x80\xaf"},     // U+202F narrow no-break space
      {"\xe2\x81\xa5", "\xe2\x81\xa5"},     // U+2065, unassigned
      {"\xe2\x81\xa6", "\\xe2\\x81\\xa6"},  // U+2066 left-to-right isolate
      {"\xe2\x81\xa7", "\\xe2\\x81\\xa7"},  // U+2067
      {"\xe2\x81\xa8", "\\xe2\\x81\\xa8"},  // U+2068
      {"\xe2\x81\xa9", "\\xe2\\x81\\xa9"},  // U+2069 pop directional isolate
      {"\xe2\x81\xaa", "\xe2\x81\xaa"},     // U+206A, not a direction control
      {"ARREST\xe2\x80\xae"
       "19.DAT",
       "ARREST\\xe2\\x80\\xae"
       "19.DAT"},
  };
  for (const auto& [bytes, shown] : cases) {
    EXPECT_EQ(visible_text(bytes), shown);
    EXPECT_EQ(visible_text(shown), shown) << "escaped twice: " << shown;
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
      // The direction's controls, beside a dash next to them that stays.
      {"\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8f\xe2\x80\x94",
       "\\xe2\\x80\\xae\\xe2\\x81\\xa6\\xe2\\x80\\x8f\xe2\x80\x94"},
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
