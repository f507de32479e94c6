/*
 * Runs the primitives against a scripted machine whose screen, mouse, adapter and clock the tests
 * set and inspect directly. The waiting tests depend on the scripted clock moving forward when the
 * machine idles, so they need no real time.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include "machine/pc_timer.h"
#include "testing/scripted_machine.h"

namespace blotbook::screen {
namespace {

class PrimitivesTest : public ::testing::Test {
 protected:
  testing::ScriptedMachine machine;
  Toolkit toolkit{machine};

  // SCRWRITE takes its arguments by non-const reference, so these by-value parameters give
  // literals something to bind to.
  void write(std::string text, std::int16_t row, std::int16_t column, std::int16_t attribute) {
    SCRWRITE(toolkit, text, row, column, attribute);
  }
};

TEST_F(PrimitivesTest, MousecallAsksTheDriverOnlyWhenEnabled) {
  std::int16_t function = 0, b = 0, c = 0, d = 0, enabled = 0;
  MOUSECALL(toolkit, function, b, c, d, enabled);
  EXPECT_EQ(function, 0);
  EXPECT_EQ(b, 0);

  enabled = -1;  // any non-zero value is on
  MOUSECALL(toolkit, function, b, c, d, enabled);
  EXPECT_EQ(function, -1);  // reset: driver installed
  EXPECT_EQ(b, 2);          // two buttons

  // Row 4, column 11 comes back in pixels of 8 by 8 cells counted from 0: (11 - 1) * 8 = 80 and (4
  // - 1) * 8 = 24.
  machine.mouse.press(0, 4, 11);
  function = 3;
  b = 0;
  MOUSECALL(toolkit, function, b, c, d, enabled);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 80);  // column 11 in pixels
  EXPECT_EQ(d, 24);  // row 4 in pixels
}

TEST_F(PrimitivesTest, ScrwriteRunsOnIntoTheNextRowAndTakesTheAttributesLowByte) {
  // Columns 79 and 80 take the letters, and the third character falls on row 2, column 1. Of the
  // attribute 0x170 only 0x70 fits in the byte.
  write("AB\x07", 1, 79, 0x170);
  EXPECT_EQ(machine.text(1, 79, 2), "AB");
  EXPECT_EQ(machine.character(2, 1), 7);  // stored as the bullet's code, not sounded
  EXPECT_EQ(machine.attribute(1, 79), 0x70);
  EXPECT_EQ(machine.attribute(2, 1), 0x70);
  EXPECT_EQ(machine.character(2, 2), ' ');
  EXPECT_EQ(machine.bells, 0);
}

TEST_F(PrimitivesTest, ScrwriteOfAnEmptyTextTouchesNothing) {
  const auto before = machine.screen;
  write("", 5, 5, 0x1F);
  EXPECT_EQ(machine.screen, before);
}

TEST_F(PrimitivesTest, ScrwriteNeverWritesOutsideTheScreen) {
  struct Case {
    std::int16_t row, column;
    std::string text;
    int first_row, first_column;  // the first cell that is written
    int written;                  // how many cells are written
  };
  // In the third case the offset starts at -4, so A and B are skipped and C and D fill the first
  // two cells.
  const Case cases[] = {
      {25, 79, "ABCD", 25, 79, 2},  // cut at row 25, column 80
      {26, 1, "ABCD", 0, 0, 0},     // wholly below the screen
      {1, -1, "ABCD", 1, 1, 2},     // starts before the first cell
      {0, 80, "ABCD", 1, 1, 3},     // the cell before row 1 is skipped
      {32767, 32767, "AB", 0, 0, 0}, {-32768, -32768, "AB", 0, 0, 0},
  };
  for (const Case& test : cases) {
    // Each case gets a new machine, so cells marked 0x4F by an earlier case cannot be counted
    // again.
    testing::ScriptedMachine fresh;
    Toolkit fresh_toolkit(fresh);
    std::string text = test.text;
    std::int16_t row = test.row, column = test.column, attribute = 0x4F;
    SCRWRITE(fresh_toolkit, text, row, column, attribute);
    int changed = 0;
    for (int cell = 1; cell <= machine::screen_rows * machine::screen_columns; ++cell) {
      const int cell_row = (cell - 1) / machine::screen_columns + 1;
      const int cell_column = (cell - 1) % machine::screen_columns + 1;
      if (fresh.attribute(cell_row, cell_column) == 0x4F) ++changed;
    }
    EXPECT_EQ(changed, test.written) << test.row << "," << test.column;
    if (test.written > 0) {
      EXPECT_EQ(fresh.attribute(test.first_row, test.first_column), 0x4F)
          << test.row << "," << test.column;
    }
  }
}

TEST_F(PrimitivesTest, VideotypeReportsTheAdapter) {
  for (const int adapter : {0, 1, 2, 3, 4}) {
    machine.adapter = adapter;
    // Starting from -1 shows that the call really stores a type, also when the adapter is 0.
    std::int16_t type = -1;
    VIDEOTYPE(toolkit, type);
    EXPECT_EQ(type, adapter);
  }
}

TEST_F(PrimitivesTest, TickwaitSleepsTickByTickUntilEnoughHavePassed) {
  const auto start_ticks = machine::ticks_of(machine.clock_milliseconds);
  std::int16_t ticks = 18;
  TICKWAIT(toolkit, ticks);
  EXPECT_EQ(machine::ticks_of(machine.clock_milliseconds), start_ticks + 18);
  // At most one idle per tick shows that the wait sleeps up to each tick instead of polling.
  EXPECT_LE(machine.idle_calls, 18);
}

TEST_F(PrimitivesTest, TickwaitOfOneEndsAtTheNextTick) {
  machine.clock_milliseconds = 1000;  // tick 18; tick 19 begins at 1044 ms
  std::int16_t ticks = 1;
  TICKWAIT(toolkit, ticks);
  EXPECT_EQ(machine::ticks_of(machine.clock_milliseconds), 19u);
  // One millisecond earlier the count was still 18, so the wait ended exactly on the tick's
  // boundary.
  EXPECT_EQ(machine::ticks_of(machine.clock_milliseconds - 1), 18u);
}

TEST_F(PrimitivesTest, TickwaitOfZeroReturnsAtOnce) {
  std::int16_t ticks = 0;
  TICKWAIT(toolkit, ticks);
  EXPECT_EQ(machine.idle_calls, 0);
}

TEST_F(PrimitivesTest, TickwaitEndsAtOnceWhenTheCountWrapsAtMidnight) {
  // Ten milliseconds before midnight the count is about to restart at 0. The 16-bit difference
  // then wraps to a large number, which passes 100 at once, so the clock has barely entered the
  // new day.
  machine.clock_milliseconds = 24LL * 3600 * 1000 - 10;
  std::int16_t ticks = 100;
  TICKWAIT(toolkit, ticks);
  EXPECT_LT(machine.clock_milliseconds, 100);
}

TEST_F(PrimitivesTest, SetAttributeChangesOneAttributeByteOnTheScreenOnly) {
  const auto before = machine.screen;
  // Row 0, row 26 and column 81 each lie just outside an edge, and none of them may change a byte.
  set_attribute(toolkit, 0, 5, 0x1F);
  set_attribute(toolkit, 26, 5, 0x1F);
  set_attribute(toolkit, 5, 81, 0x1F);
  EXPECT_EQ(machine.screen, before);
  // The last cell is still on the screen; 0x11F is cut to 0x1F and the character beside it stays
  // blank.
  set_attribute(toolkit, 25, 80, 0x11F);
  EXPECT_EQ(machine.attribute(25, 80), 0x1F);
  EXPECT_EQ(machine.character(25, 80), ' ');
}

}  // namespace
}  // namespace blotbook::screen
