/*
 * Checks the placement for terminals around the limits of 80 x 24 and 80 x 25, the translation of
 * cells at the window's edges, and what a real MouseDriver makes of reports inside and outside the
 * window.
 */
#include "terminal/screen_placement.h"

#include <gtest/gtest.h>

namespace blotbook::terminal {
namespace {

struct PlacementCase {
  // Rows come before columns. The expected values follow the order fits, first_row, shown_rows,
  // top, left.
  int terminal_rows, terminal_columns, cursor_row, last_written_row;
  ScreenPlacement expected;
};

// For 43 x 132, (43 - 25) / 2 is 9 and (132 - 80) / 2 is 26. A terminal that is too small keeps
// the default values apart from fits.
TEST(ScreenPlacement, CentredWithRoomAWindowOf24RowsOn24AndNothingBelow80By24) {
  const PlacementCase cases[] = {
      {25, 80, 25, 25, {true, 1, 25, 0, 0}}, {43, 132, 1, 1, {true, 1, 25, 9, 26}},
      {26, 81, 1, 1, {true, 1, 25, 0, 0}},   {24, 80, 1, 24, {true, 1, 24, 0, 0}},
      {24, 80, 25, 1, {true, 2, 24, 0, 0}},  {24, 80, 3, 25, {true, 2, 24, 0, 0}},
      {24, 100, 1, 1, {true, 1, 24, 0, 10}}, {23, 80, 1, 1, {false, 1, 25, 0, 0}},
      {24, 79, 1, 1, {false, 1, 25, 0, 0}},
  };
  for (const PlacementCase& test : cases) {
    SCOPED_TRACE(testing::Message()
                 << test.terminal_columns << " x " << test.terminal_rows << ", cursor row "
                 << test.cursor_row << ", last write row " << test.last_written_row);
    EXPECT_EQ(place_screen(test.terminal_rows, test.terminal_columns, test.cursor_row,
                           test.last_written_row),
              test.expected);
  }
}

TEST(ScreenPlacement, TerminalCellsOutsideTheWindowAreNoScreenCell) {
  const ScreenPlacement centred = place_screen(43, 132, 1, 1);
  EXPECT_EQ(centred.screen_cell({10, 27}), (Cell{1, 1}));
  EXPECT_EQ(centred.screen_cell({34, 106}), (Cell{25, 80}));
  EXPECT_EQ(centred.terminal_cell(25, 80), (Cell{34, 106}));
  // Each cell lies one step past a different edge: above, left, below and right of rows 10 to 34
  // and columns 27 to 106.
  for (const Cell outside : {Cell{9, 27}, Cell{10, 26}, Cell{35, 50}, Cell{20, 107}}) {
    EXPECT_FALSE(centred.screen_cell(outside)) << outside.row << ", " << outside.column;
  }
  // The window shows rows 2 to 25 here, so the terminal's first row is screen row 2.
  const ScreenPlacement lowered = place_screen(24, 80, 25, 25);
  EXPECT_EQ(lowered.screen_cell({1, 1}), (Cell{2, 1}));
  EXPECT_EQ(lowered.screen_cell({24, 80}), (Cell{25, 80}));
}

TEST(ScreenPlacement, APressBesideTheScreenIsNoneAndADragOutStopsAtTheEdge) {
  const ScreenPlacement centred = place_screen(43, 132, 1, 1);
  machine::MouseDriver mouse;
  mouse_press(mouse, centred, 0, {1, 1});
  EXPECT_EQ(mouse.buttons(), 0);
  mouse_press(mouse, centred, 0, {12, 30});
  // Button 0 is bit 0 of the mask, hence 1.
  EXPECT_EQ(mouse.buttons(), 1);
  EXPECT_EQ(mouse.pointer_row(), 3);
  EXPECT_EQ(mouse.pointer_column(), 4);
  // This comes to row -8, column -25, which the driver holds at 1,1.
  mouse_move(mouse, centred, {1, 1});
  EXPECT_EQ(mouse.pointer_row(), 1);
  EXPECT_EQ(mouse.pointer_column(), 1);
  // Likewise row 34, column 106 ends at 25,80, and the button still comes up.
  mouse_release(mouse, centred, 0, {43, 132});
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(mouse.pointer_row(), 25);
  EXPECT_EQ(mouse.pointer_column(), 80);
}

}  // namespace
}  // namespace blotbook::terminal
