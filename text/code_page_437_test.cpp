/*
 * Checks the glyph tables at chosen codes and as a whole, and the UTF-8 encoder once for each
 * length from one byte to four.
 */
#include "text/code_page_437.h"

#include <gtest/gtest.h>

#include <set>

namespace blotbook::text {
namespace {

TEST(CodePage437, ShowsEachCodeAsItsGlyph) {
  // The pairs include both ends of each table, 0 and 31, 127 and 255, where an index off by one
  // would show.
  const std::pair<int, char32_t> cases[] = {
      {0, U' '},   {1, U'☺'},   {4, U'♦'},   {7, U'•'},       {13, U'♪'},  {31, U'▼'},  {65, U'A'},
      {127, U'⌂'}, {130, U'é'}, {176, U'░'}, {177, U'▒'},     {178, U'▓'}, {179, U'│'}, {187, U'╗'},
      {188, U'╝'}, {196, U'─'}, {200, U'╚'}, {201, U'╔'},     {218, U'┌'}, {219, U'█'}, {220, U'▄'},
      {223, U'▀'}, {225, U'ß'}, {254, U'■'}, {255, U'\u00A0'}};
  for (const auto& [code, glyph] : cases) {
    EXPECT_EQ(unicode_of_code_page_437(static_cast<std::uint8_t>(code)), glyph) << "code " << code;
  }
}

TEST(CodePage437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> glyphs;
  // Starts at 1 because 0 and 32 share the blank, which maps back to 32 alone.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = unicode_of_code_page_437(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(glyphs.insert(glyph).second) << "code " << code;
    // The search gives the first code with a glyph, so this holds only while no glyph occurs
    // twice.
    EXPECT_EQ(code_page_437_of_unicode(glyph), code) << "code " << code;
  }
  EXPECT_EQ(code_page_437_of_unicode(U'€'), std::nullopt);
}

TEST(CodePage437, EncodesUtf8) {
  EXPECT_EQ(utf8_of(U'A'), "A");
  EXPECT_EQ(utf8_of(U'é'), "\xC3\xA9");
  EXPECT_EQ(utf8_of(U'█'), "\xE2\x96\x88");
  EXPECT_EQ(utf8_of(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace blotbook::text
