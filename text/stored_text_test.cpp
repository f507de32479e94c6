/*
 * Checks that code page 437 bytes survive a trip through stored UTF-8 text and back. The first
 * test shows that the byte-to-character mapping can be inverted, which the round trip in the
 * second relies on. The last covers input that gives nullopt, and padding to the width.
 */
#include "text/stored_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/code_page_437.h"
#include "text/utf8_text.h"

namespace blotbook::text {
namespace {

TEST(StoredTextTest, EveryByteHasACharacterOfItsOwnAndNoneIsNul) {
  std::set<char32_t> characters;
  for (int code = 0; code < 256; ++code) {
    const char32_t character =
        character_of_code_page_437(static_cast<std::uint8_t>(code), Utf8Form::stored);
    EXPECT_NE(character, U'\0') << code;
    characters.insert(character);
  }
  // A set drops duplicates, so 256 entries mean that no two bytes share a character.
  EXPECT_EQ(characters.size(), 256u);
  // The screen still shows 0 as a blank.
  EXPECT_EQ(unicode_of_code_page_437(0), U' ');
}

TEST(StoredTextTest, EveryByteComesBackAndOnlyTrailingSpacesAreDropped) {
  std::string all_bytes;
  for (int code = 0; code < 256; ++code) all_bytes += static_cast<char>(code);
  // The last of the 256 bytes is 0xFF, not a space, so just the three added spaces are dropped;
  // the width of 259 brings them back.
  const std::string padded = all_bytes + "   ";
  const std::string stored = stored_text_of_code_page_437(padded);
  EXPECT_EQ(stored_text_of_code_page_437(all_bytes), stored);
  EXPECT_EQ(code_page_437_of_stored_text(stored, padded.size()), padded);
  // The explicit length 3 keeps the NUL and the space, which a plain literal would lose.
  EXPECT_EQ(stored_text_of_code_page_437(std::string("A\0 ", 3)), "A\u2400");
  EXPECT_EQ(stored_text_of_code_page_437("    "), "");
}

TEST(StoredTextTest, TextThatNoFieldCanHoldIsRefused) {
  struct Case {
    std::string utf8;
    std::size_t width;
  };
  // Past the first case, each text fits its width even in bytes, so its content alone must cause
  // the refusal.
  const Case refused[] = {
      {"ABCD", 3},                // too long
      {"\u20AC", 5},              // the euro sign: no code page 437 character
      {"\xC3", 5},                // cut short
      {"\xC0\x80", 5},            // an overlong NUL
      {"\xFF", 5},                // no UTF-8 at all
      {std::string("\0", 1), 5},  // NUL itself is never stored
  };
  for (const Case& text : refused) {
    EXPECT_EQ(code_page_437_of_stored_text(text.utf8, text.width), std::nullopt) << text.utf8;
  }
  // The width counts code page bytes, not UTF-8 bytes: "ÇA" is three bytes of UTF-8 but two
  // characters, so one space is added. The expected literal is split because \x80A would read as
  // one escape.
  EXPECT_EQ(code_page_437_of_stored_text("ÇA", 3),
            "\x80"
            "A ");
}

}  // namespace
}  // namespace blotbook::text
