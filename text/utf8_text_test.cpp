#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::text {
namespace {

// The two forms differ only in NUL: a blank on the screen, a character of its own (and so
// never dropped) in stored text.
TEST(Utf8Text, EncodesCodePage437InEachFormAndDropsTrailingBlanks) {
  constexpr Utf8Form screen = Utf8Form::screen;
  constexpr Utf8Form stored = Utf8Form::stored;
  const struct {
    Utf8Form form;
    std::string bytes;
    std::string text;
  } cases[] = {
      {screen, "DOE, JOHN      ", "DOE, JOHN"},
      {screen, "  LEADING AND  INNER  ", "  LEADING AND  INNER"},
      {screen, "         ", ""},
      {screen, "", ""},
      {screen, "NI\xA5O", "NIÑO"},
      {screen, "M\x9ALLER \x81\x9B", "MÜLLER ü¢"},
      {screen, "\xC9\xCD\xBB\xB0\xDB", "╔═╗░█"},
      {screen, "\xE1\xE3\xF8\xFD", "ßπ°²"},
      {screen, "TAB\x09\x0D\x01", "TAB○♪☺"},
      {screen, std::string("NUL\0IN", 6), "NUL IN"},
      {screen, std::string("NUL AT END\0\0 ", 13), "NUL AT END"},
      {screen, "\xFF", "\u00A0"},
      {screen, "\x7F\x80", "⌂Ç"},
      {stored, "DOE, JOHN      ", "DOE, JOHN"},
      {stored, "M\x9ALLER \x81\x9B", "MÜLLER ü¢"},
      {stored, std::string("NUL\0IN", 6), "NUL\u2400IN"},
      {stored, std::string("NUL AT END\0\0 ", 13), "NUL AT END\u2400\u2400"},
      {stored, std::string("NULS EIGHT\0\0\0\0\0\0\0\0        ", 26),
       "NULS EIGHT\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400"},
  };
  for (const auto& test : cases) {
    std::string text = "kept:";
    append_utf8_text(test.bytes, test.form, text);
    EXPECT_EQ(text, "kept:" + test.text) << test.bytes << (test.form == stored ? " stored" : "");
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
