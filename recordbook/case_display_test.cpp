/*
 * Checks the layout of a shown case whose longest fields have their full width, on a screen where
 * rows outside the block were filled with marks beforehand.
 */
#include "recordbook/case_display.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

TEST(CaseDisplay, FullWidthFieldsEndInColumn80AndRowsOutsideTheBlockStay) {
  testing::Scenario world;
  world.console.clear();
  for (const int row : {1, 2, 3, 20, 25}) {
    world.console.locate(row, 1);
    world.console.write(std::string(80, '#'));
  }
  records::CaseRecord record = testing::filled_case(5);
  record.set_field(records::Field::remarks_1, std::string(40, 'R'));
  record.set_field(records::Field::remarks_2, "SECOND LINE");
  record.set_field(records::Field::adjudication, std::string(40, 'A'));
  show_case(world.console, 5, record);

  EXPECT_TRUE(world.shows(4, 34, "Entry Number  5 "));
  EXPECT_TRUE(world.shows(17, 23, "Remarks.......... " + std::string(40, 'R')));
  // 40 blanks put the value at column 41, and 40 + 11 + 29 accounts for the whole row.
  EXPECT_TRUE(world.shows(18, 1, std::string(40, ' ') + "SECOND LINE" + std::string(29, ' ')));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... " + std::string(40, 'A')));
  for (const int row : {1, 2, 3, 20, 25}) EXPECT_TRUE(world.shows(row, 1, std::string(80, '#')));
  // The last value ends exactly in column 80; ending its line must move the cursor to row 20 and
  // not a row further.
  EXPECT_EQ(world.machine.cursor.row, 20);
  EXPECT_EQ(world.machine.cursor.column, 1);
}

}  // namespace
}  // namespace blotbook::recordbook
