/*
 * Checks the exact bytes PrinterLines lays out, including line ends and the blanks a tab fills in.
 */
#include "console/printer_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::console {
namespace {

TEST(PrinterLines, LinesEndWithCarriageReturnAndLineFeed) {
  PrinterLines lines;
  lines.text("CASE #");
  lines.number(7, true);
  lines.number(-5);
  lines.end_line();
  EXPECT_EQ(lines.bytes(), "CASE # 7 \r\n-5 \r\n");
}

// ABC leaves column 4 next, so the tab to 10 adds six blanks. D then stands past column 5, so that
// tab ends the line and adds four. The tab to 0 in column 1 adds nothing.
TEST(PrinterLines, TabFillsWithBlanksOrGoesToTheNextLine) {
  PrinterLines lines;
  lines.text("ABC");
  lines.tab(10);
  lines.text("D");
  lines.tab(5);
  lines.text("E", true);
  lines.tab(0);
  lines.text("F", true);
  EXPECT_EQ(lines.bytes(), "ABC      D\r\n    E\r\nF\r\n");
}

TEST(PrinterLines, FormFeedTakesNoPosition) {
  PrinterLines lines;
  lines.text("\f");
  lines.tab(20);
  lines.text("HEADER");
  EXPECT_EQ(lines.bytes(), "\f" + std::string(19, ' ') + "HEADER");
}

TEST(PrinterLines, FitAndColumn80RulesAsOnTheScreen) {
  PrinterLines lines;
  lines.text(std::string(70, 'a'));
  // These 20 do not fit the 10 columns left; with the 60 after them they fill the next line
  // exactly.
  lines.text(std::string(20, 'b'));
  lines.text(std::string(60, 'c'), true);
  EXPECT_EQ(lines.bytes(),
            std::string(70, 'a') + "\r\n" + std::string(20, 'b') + std::string(60, 'c') + "\r\n")
      << "a line filled to column 80 ends once";
}

}  // namespace
}  // namespace blotbook::console
