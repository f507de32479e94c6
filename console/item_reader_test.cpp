/*
 * Checks how whole texts fall apart into items, by reading each to its end with next_text, and how
 * items then read as numbers.
 */
#include "console/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/numbers.h"

namespace blotbook::console {
namespace {

std::vector<std::string> all_items(std::string_view text) {
  ItemReader reader(text);
  std::vector<std::string> items;
  while (std::optional<std::string> item = reader.next_text()) items.push_back(*item);
  return items;
}

using Items = std::vector<std::string>;

TEST(ItemReaderTest, ReadsOneItemPerLineWithEitherLineEnd) {
  const Items settings{"1", "0", "SMITH", "JOHN", "C:\\CASES\\", "03-15-1991"};
  EXPECT_EQ(all_items("1\r\n0\r\nSMITH\r\nJOHN\r\nC:\\CASES\\\r\n03-15-1991\r\n"), settings);
  EXPECT_EQ(all_items("1\n0\nSMITH\nJOHN\nC:\\CASES\\\n03-15-1991\n"), settings);
  // The last item here has no line end after it and must still come out whole.
  EXPECT_EQ(all_items("1\r0\rSMITH\rJOHN\rC:\\CASES\\\r03-15-1991"), settings);
}

// A separator closes an item and does not promise another, so a line end at the end of the text
// adds no empty item. Two in a row do enclose one: a,,c gives three.
TEST(ItemReaderTest, ItemRules) {
  const struct {
    const char* text;
    Items items;
  } cases[] = {
      {"SMITH, JOHN", {"SMITH", "JOHN"}},
      {"\"SMITH, JOHN\"\r\nNEXT", {"SMITH, JOHN", "NEXT"}},
      {"  \t lead\r\ntrail \t \r\n", {"lead", "trail"}},
      {"\" kept \"", {" kept "}},
      {"\"open, quote\r\nnext", {"open, quote", "next"}},
      {"\"A\"junk,B", {"A", "B"}},
      {"one\r\n\r\nthree", {"one", "", "three"}},
      {"one\n\nthree", {"one", "", "three"}},
      {"a,,c", {"a", "", "c"}},
      {"", {}},
      {"  \r\n", {""}},
      {"last", {"last"}},
  };
  for (const auto& c : cases) EXPECT_EQ(all_items(c.text), c.items) << c.text;
}

// Numbers are items read as numbers, as the settings reader reads the colour flag.
TEST(ItemReaderTest, NumbersAndTheEndOfTheText) {
  ItemReader reader("1\r\n-1\r\n 7.5 \r\nABC\r\n");
  // ABC reads as 0, so a value of 0 cannot mark the end of the text; only nullopt does.
  for (const double number : {1.0, -1.0, 7.5, 0.0}) {
    const std::optional<std::string> item = reader.next_text();
    ASSERT_TRUE(item);
    EXPECT_EQ(numeric_value(*item), number);
  }
  EXPECT_EQ(reader.next_text(), std::nullopt);
}

}  // namespace
}  // namespace blotbook::console
