#include "machine/key.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/case_table.h"

namespace blotbook::machine {
namespace {

TEST(Key, TheKeyboardBufferHoldsACharacterOrZeroAndTheScanCode) {
  const struct {
    const char* what;
    Key key;
    std::string text;
  } cases[] = {
      {"a letter", 'a', "a"},
      {"Enter", keys::enter, "\r"},
      {"Up", keys::up, {'\0', 72}},
      {"F1", keys::function(1), {'\0', 59}},
      {"F10", keys::function(10), {'\0', 68}},
      {"F11", keys::function(11), {'\0', '\x85'}},
      {"F12", keys::function(12), {'\0', '\x86'}},
  };
  testing::for_each_case(cases, [](const auto& c) { EXPECT_EQ(c.key.text(), c.text); });
  // An extended key is never the letter of its scan code: Right is 77, "M".
  EXPECT_NE(keys::right, Key('M'));
  EXPECT_EQ(keys::right.character(), '\0');
}

}  // namespace
}  // namespace blotbook::machine
