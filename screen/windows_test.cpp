/*
 * Opens and closes windows on a scripted machine whose screen is filled with a known pattern, then
 * compares the screen with copies taken earlier and reads the pool's bytes directly. The tests
 * cover the record layout, the frame and shadow, closing in reverse order, a full pool, and boxes
 * that are too small or hang off the screen. Each test gets a fresh fixture, so it starts with a
 * zeroed pool and the full pattern.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include "testing/screen_checks.h"
#include "testing/scripted_machine.h"

namespace blotbook::screen {
namespace {

class WindowsTest : public ::testing::Test {
 protected:
  WindowsTest() {
    // A screen where every cell differs, so a restore is checked byte for byte.
    for (std::size_t i = 0; i < machine.screen.size(); i += 2) {
      // Characters repeat after 26 cells and attributes after 251; the two share no factor, so a
      // pair of both comes back only after 26 * 251 = 6526 cells.
      machine.screen[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
      machine.screen[i + 1] = static_cast<std::uint8_t>((i / 2) % 251);
    }
  }

  // WINOPEN takes its arguments by reference, so these by-value parameters give it variables to
  // bind to and let the tests pass plain numbers.
  void open(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
            std::int16_t style = 2, std::int16_t shadow = 1, std::int16_t attribute = 0x70) {
    WINOPEN(toolkit, top, left, bottom, right, attribute, style, shadow);
  }

  // Reads unsigned, unlike the pool's own reader: a corner of -3 would show here as 65533.
  int pool_field(std::size_t position) const {
    return toolkit.pool[position] | toolkit.pool[position + 1] << 8;
  }

  bool pool_is_empty() const {
    for (const auto byte : toolkit.pool) {
      if (byte != 0) return false;
    }
    return true;
  }

  // Declared before the toolkit, which keeps a reference to it, so it is built first and destroyed
  // last.
  testing::ScriptedMachine machine;
  Toolkit toolkit{machine};
};

TEST_F(WindowsTest, OpenSavesTheBoxWithItsMarginAndCloseRestoresItByteForByte) {
  const auto before = machine.screen;
  open(2, 4, 8, 20);  // 17 columns by 7 rows
  EXPECT_EQ(pool_field(0), 2);
  EXPECT_EQ(pool_field(2), 4);
  EXPECT_EQ(pool_field(4), 8);
  EXPECT_EQ(pool_field(6), 20);
  EXPECT_EQ(pool_field(8), 10 + 8 * 19 * 2);  // 8 rows of 19 columns saved
  EXPECT_EQ(toolkit.pool[10], before[machine::cell_offset(2, 4)]);
  // The last saved byte is the attribute of the margin's far corner: row 2 + 7, column 4 + 18.
  EXPECT_EQ(toolkit.pool[10 + 304 - 1], before[machine::cell_offset(9, 22) + 1]);
  EXPECT_EQ(pool_field(314 + 8), 0);  // the free slot follows

  WINCLOSE(toolkit);
  EXPECT_EQ(machine.screen, before);
  EXPECT_TRUE(pool_is_empty());
}

TEST_F(WindowsTest, OpenDrawsAFilledSingleLineBoxWithItsShadow) {
  const auto before = machine.screen;
  open(2, 4, 8, 20);
  EXPECT_EQ(machine.text(2, 4, 17), "\xDA" + std::string(15, '\xC4') + "\xBF");
  for (int row = 3; row <= 7; ++row) {
    EXPECT_EQ(machine.text(row, 4, 17), "\xB3" + std::string(15, ' ') + "\xB3");
  }
  EXPECT_EQ(machine.text(8, 4, 17), "\xC0" + std::string(15, '\xC4') + "\xD9");
  // The frame and the filling share one attribute, so the whole box is checked at once.
  EXPECT_TRUE(testing::has_attribute(machine.screen, 2, 8, 4, 20, 0x70));
  // The shadow dims what is there: right margin from row 3, bottom margin from column 6.
  EXPECT_EQ(machine.attribute(2, 21), before[machine::cell_offset(2, 21) + 1]);
  EXPECT_TRUE(testing::has_attribute(machine.screen, 3, 8, 21, 22, 8));
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(machine.character(row, 22), before[machine::cell_offset(row, 22)]);
  }
  // Column 5 lies left of the shadow, which starts two columns in from the box's left edge.
  EXPECT_EQ(machine.attribute(9, 5), before[machine::cell_offset(9, 5) + 1]);
  EXPECT_TRUE(testing::has_attribute(machine.screen, 9, 9, 6, 22, 8));
  EXPECT_EQ(machine.character(9, 10), before[machine::cell_offset(9, 10)]);
}

TEST_F(WindowsTest, BorderStylesChooseTheFrameCharacters) {
  struct Case {
    std::int16_t style;
    std::string top, bottom;  // the top and bottom rows of a 4-column box of height 2
  };
  const Case cases[] = {
      {1, "\xC9\xCD\xCD\xBB", "\xC8\xCD\xCD\xBC"},
      {2, "\xDA\xC4\xC4\xBF", "\xC0\xC4\xC4\xD9"},
      {3, "\xD5\xCD\xCD\xB8", "\xD4\xCD\xCD\xBE"},
      {4, "\xD6\xC4\xC4\xB7", "\xD3\xC4\xC4\xBD"},
      {5, "\xDB\xDF\xDF\xDB", "\xDB\xDC\xDC\xDB"},
      {7, "    ", "    "},
      {0, "    ", "    "},
  };
  for (const Case& test : cases) {
    // With a height of 2 the box is just its top and bottom rows. Closing it after each case gives
    // the next one the plain pattern to draw on.
    open(10, 10, 11, 13, test.style, 0);
    EXPECT_EQ(machine.text(10, 10, 4), test.top) << "style " << test.style;
    EXPECT_EQ(machine.text(11, 10, 4), test.bottom) << "style " << test.style;
    WINCLOSE(toolkit);
  }
  // A third row is needed to see the vertical character, which the cases above never draw.
  open(10, 10, 12, 13, 5, 0);
  EXPECT_EQ(machine.text(11, 10, 4), "\xDB  \xDB");
}

// Any value but 1 leaves the margin's attributes alone, even a non-zero one such as 2.
TEST_F(WindowsTest, OnlyAShadowOfOneDrawsAShadow) {
  const auto before = machine.screen;
  open(2, 4, 8, 20, 2, 2);
  EXPECT_EQ(machine.attribute(5, 21), before[machine::cell_offset(5, 21) + 1]);
  EXPECT_EQ(machine.attribute(9, 10), before[machine::cell_offset(9, 10) + 1]);
}

TEST_F(WindowsTest, WindowsComeBackInReverseOrder) {
  const auto before = machine.screen;
  open(2, 4, 8, 20);
  const auto with_outer = machine.screen;
  // Overlaps the first box, so the screen matches only if each close restores what its own window
  // covered.
  open(5, 10, 12, 30);
  WINCLOSE(toolkit);
  EXPECT_EQ(machine.screen, with_outer);
  WINCLOSE(toolkit);
  EXPECT_EQ(machine.screen, before);
  WINCLOSE(toolkit);  // nothing left: nothing happens
  EXPECT_EQ(machine.screen, before);
}

TEST_F(WindowsTest, AFullPoolSavesAndDrawsNothing) {
  // Each record takes 4010 bytes, so three end at 12030; a fourth would end at 16040, past the
  // pool's 12288.
  for (int i = 0; i < 3; ++i) open(1, 1, 24, 78);  // 4000 saved bytes each
  const auto before = machine.screen;
  open(1, 1, 24, 78, 1);
  EXPECT_EQ(machine.screen, before);
  // The refused window left no link in the free slot's head.
  EXPECT_EQ(pool_field(3 * 4010 + 8), 0);
}

TEST_F(WindowsTest, BoxesTooSmallOrOffTheScreenNeverTouchCellsOutsideIt) {
  const auto before = machine.screen;
  open(5, 5, 5, 20);  // one row
  open(5, 5, 20, 5);  // one column
  open(9, 9, 3, 3);   // upside down
  EXPECT_EQ(machine.screen, before);
  EXPECT_TRUE(pool_is_empty());

  // Hangs over the bottom and right edges; the cells that do show are drawn as usual.
  open(20, 70, 30, 90);
  EXPECT_EQ(machine.character(20, 70), 0xDA);
  EXPECT_EQ(machine.text(21, 80, 1), " ");
  // Negative corners have to survive the trip through the pool, or the close below would restore
  // the cells to the wrong places.
  open(-3, -3, 2, 2);
  EXPECT_EQ(machine.character(2, 2), 0xD9);
  WINCLOSE(toolkit);
  WINCLOSE(toolkit);
  EXPECT_EQ(machine.screen, before);
}

}  // namespace
}  // namespace blotbook::screen
