#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::text {
namespace {

TEST(Utf8Text, EncodesCodePage437AsTheScreenShowsItAndDropsTrailingBlanks) {
  const struct {
    std::string stored;
    std::string text;
  } cases[] = {
      {"DOE, JOHN      ", "DOE, JOHN"},
      {"  LEADING AND  INNER  ", "  LEADING AND  INNER"},
      {"         ", ""},
      {"", ""},
      {"NI\xA5O", "NIÑO"},
      {"M\x9ALLER \x81\x9B", "MÜLLER ü¢"},
      {"\xC9\xCD\xBB\xB0\xDB", "╔═╗░█"},
      {"\xE1\xE3\xF8\xFD", "ßπ°²"},
      {"TAB\x09\x0D\x01", "TAB○♪☺"},
      {std::string("NUL\0IN", 6), "NUL IN"},
      {std::string("NUL AT END\0\0 ", 13), "NUL AT END"},
      {"\xFF", "\u00A0"},
      {"\x7F\x80", "⌂Ç"},
  };
  for (const auto& test : cases) {
    std::string text = "kept:";
    append_utf8_text(test.stored, Utf8Form::screen, text);
    EXPECT_EQ(text, "kept:" + test.text) << test.stored;
  }
}

// The stored form differs only in NUL, a character of its own and so never a blank.
TEST(Utf8Text, TheStoredFormKeepsNulAndDropsOnlyTrailingSpaces) {
  const struct {
    std::string stored;
    std::string text;
  } cases[] = {
      {"DOE, JOHN      ", "DOE, JOHN"},
      {std::string("NUL\0IN", 6), "NUL\u2400IN"},
      {std::string("NUL AT END\0\0 ", 13), "NUL AT END\u2400\u2400"},
      {std::string("NULS EIGHT\0\0\0\0\0\0\0\0        ", 26),
       "NULS EIGHT\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400"},
      {"M\x9ALLER \x81\x9B", "MÜLLER ü¢"},
  };
  for (const auto& test : cases) {
    std::string text;
    append_utf8_text(test.stored, Utf8Form::stored, text);
    EXPECT_EQ(text, test.text) << test.stored;
  }
}

// Plain text is passed over a word at a time: a code that needs encoding is found at
// every place in and between the words, the codes next to printable ASCII included.
TEST(Utf8Text, FindsACodeToEncodeAtEveryPlaceInALongText) {
  const std::string plain = " !ABCDEFGHIJKLMNOPQRSTUVWXYZ}~";
  for (const char code : {'\x01', '\x1F', '\x7F', '\x80', '\xA5', '\xFF'}) {
    std::string decoded;
    append_utf8_text(std::string(1, code), Utf8Form::screen, decoded);
    for (std::size_t place = 0; place < plain.size(); ++place) {
      std::string stored = plain;
      stored[place] = code;
      std::string text;
      append_utf8_text(stored, Utf8Form::screen, text);
      EXPECT_EQ(text, plain.substr(0, place) + decoded + plain.substr(place + 1))
          << int(static_cast<unsigned char>(code)) << " at " << place;
    }
  }
}

}  // namespace
}  // namespace blotbook::text
