#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "machine/errors.h"
#include "machine/scripted_machine.h"

namespace blotbook::console {
namespace {

class ConsolePrinterTest : public ::testing::Test {
 protected:
  machine::ScriptedMachine machine;
  Console console{machine};
};

TEST_F(ConsolePrinterTest, LinesEndWithCarriageReturnAndLineFeed) {
  console.print("CASE #");
  console.print_number(7, true);
  console.print_number(-5);
  console.print_end_line();
  EXPECT_EQ(machine.printed, "CASE # 7 \r\n-5 \r\n");
}

TEST_F(ConsolePrinterTest, TabFillsWithBlanksOrGoesToTheNextLine) {
  console.print("ABC");
  console.print_tab(10);
  console.print("D");
  console.print_tab(5);
  console.print("E", true);
  console.print_tab(0);
  console.print("F", true);
  EXPECT_EQ(machine.printed, "ABC      D\r\n    E\r\nF\r\n");
}

TEST_F(ConsolePrinterTest, FormFeedTakesNoPosition) {
  console.print("\f");
  console.print_tab(20);
  console.print("HEADER");
  EXPECT_EQ(machine.printed, "\f" + std::string(19, ' ') + "HEADER");
}

TEST_F(ConsolePrinterTest, FitAndColumn80RulesAsOnTheScreen) {
  console.print(std::string(70, 'a'));
  console.print(std::string(20, 'b'));
  console.print(std::string(60, 'c'), true);
  EXPECT_EQ(machine.printed,
            std::string(70, 'a') + "\r\n" + std::string(20, 'b') + std::string(60, 'c') + "\r\n")
      << "a line filled to column 80 ends once";
}

TEST_F(ConsolePrinterTest, FinishEndsTheJobAndFailuresStopTheProgram) {
  console.print("x", true);
  console.print_finish();
  EXPECT_EQ(machine.print_jobs, std::vector<std::string>{"x\r\n"});
  machine.printer_failure = machine::out_of_paper;
  EXPECT_THROW(console.print("y"), machine::FatalError);
}

}  // namespace
}  // namespace blotbook::console
