/*
 * Pins down how Console turns writes, cursor moves, tabs, colours and fatal errors into cells of
 * an 80 by 25 screen. A test acts through the console, then reads characters and attributes back
 * from the scripted machine; rows and columns count from 1. One rule recurs: a character put in
 * column 80 leaves the cursor waiting there, and the row changes only with the next character or
 * line end.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "machine/errors.h"
#include "testing/case_table.h"
#include "testing/scripted_machine.h"

namespace blotbook::console {
namespace {

// Each test gets a new fixture, so nothing carries over between tests. The machine is declared
// first because the console is built on it.
class ConsoleOutputTest : public ::testing::Test {
 protected:
  testing::ScriptedMachine machine;
  Console console{machine};
};

struct FitCase {
  const char* what;
  int row, column, length;
  int first_row, first_column;  // where the text starts
  int cursor_row, cursor_column;
};

// From column 6, row 4 has 75 columns left, so 77 characters move as a whole to row 5 and leave
// the cursor in column 78. A text already at column 1 cannot gain by moving: 81 characters fill
// row 7 and the last goes to row 8.
TEST_F(ConsoleOutputTest, FitRuleMovesATextThatDoesNotFitTheRow) {
  const FitCase cases[] = {
      {"too long for the rest of row 4", 4, 6, 77, 5, 1, 5, 78},
      {"three characters at column 79", 3, 79, 3, 4, 1, 4, 4},
      {"one character fits", 3, 79, 1, 3, 79, 3, 80},
      {"the last character lands in column 80 and waits there", 3, 79, 2, 3, 79, 3, 80},
      {"from column 1 a long text wraps on", 7, 1, 81, 7, 1, 8, 2},
      {"a full row waits at its end", 7, 1, 80, 7, 1, 7, 80},
  };
  blotbook::testing::for_each_case(cases, [&](const FitCase& c) {
    // The cases share one screen, and the blank checks below hold only once the x's of the
    // previous case are gone.
    console.clear();
    console.locate(c.row, c.column);
    console.write(std::string(static_cast<std::size_t>(c.length), 'x'));
    EXPECT_EQ(machine.character(c.first_row, c.first_column), 'x');
    if (c.first_column > 1) {
      EXPECT_EQ(machine.character(c.first_row, c.first_column - 1), ' ');
    }
    if (c.first_row != c.row) {
      EXPECT_EQ(machine.row_text(c.row), std::string(80, ' '));
    }
    EXPECT_EQ(console.row(), c.cursor_row);
    EXPECT_EQ(console.column(), c.cursor_column);
  });
}

TEST_F(ConsoleOutputTest, CharacterInColumn80WaitsForTheNextCharacterOrLineEnd) {
  console.locate(3, 80);
  console.write("A");
  EXPECT_EQ(machine.character(3, 80), 'A');
  console.write("B");
  EXPECT_EQ(machine.character(4, 1), 'B');

  // Ending the line from the waiting state moves one row, not two: D lands on row 11, not 12.
  console.locate(10, 80);
  console.write("C", true);
  console.write("D");
  EXPECT_EQ(machine.character(11, 1), 'D') << machine.screen_dump();

  console.locate(12, 80);
  console.write("E");
  console.end_line();
  EXPECT_EQ(console.row(), 13);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleOutputTest, LineEndOnTheLastRowScrollsTheWindowInTheSelectedColours) {
  console.colours(0, 3);
  console.clear();
  console.locate(1, 1);
  console.write("first");
  console.locate(2, 1);
  console.write("second");
  console.locate(25, 80);
  console.write("Z");
  EXPECT_EQ(machine.character(1, 1), 'f') << "column 80 of row 25 does not scroll yet";
  // The colours change between writing and scrolling, so the attributes tell the rows apart: the
  // one that scrolls in takes 15 on 1, 0x1F, while the one moved up to 24 keeps 0 on 3, 0x30.
  console.colours(15, 1);
  console.end_line();
  EXPECT_EQ(machine.text(1, 1, 6), "second");
  EXPECT_EQ(machine.character(24, 80), 'Z');
  EXPECT_EQ(machine.row_text(25), std::string(80, ' '));
  EXPECT_EQ(machine.attribute(25, 1), 0x1F);
  EXPECT_EQ(machine.attribute(24, 1), 0x30);
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleOutputTest, ScrollingStaysInsideTheTextWindow) {
  console.locate(1, 1);
  console.write("above");
  console.locate(6, 1);
  console.write("top");
  console.locate(7, 1);
  console.write("below top");
  console.locate(11, 1);
  console.write("outside");
  console.text_window(6, 10);
  console.locate(10, 1);
  // The line end on row 10, the last of the window, drops row 6 and moves rows 7 to 10 up by one,
  // so this text ends on row 9.
  console.write("last", true);
  EXPECT_EQ(machine.text(1, 1, 5), "above");
  EXPECT_EQ(machine.text(6, 1, 9), "below top");
  EXPECT_EQ(machine.text(9, 1, 4), "last");
  EXPECT_EQ(machine.row_text(10), std::string(80, ' '));
  EXPECT_EQ(machine.text(11, 1, 7), "outside");
}

// The background starts at bit 4, the foreground takes the low four bits, and a foreground of 16
// or more adds 0x80. So 31 on 1 is 0x80 + 0x10 + 15 = 0x9F.
TEST_F(ConsoleOutputTest, ColoursMakeTheAttributeWithBlinkAboveForeground15) {
  const struct {
    int foreground, background, attribute;
  } cases[] = {{0, 3, 0x30}, {6, 1, 0x16},  {15, 0, 0x0F},
               {7, 0, 0x07}, {31, 1, 0x9F}, {16, 4, 0xC0}};
  for (const auto& c : cases) {
    console.colours(c.foreground, c.background);
    console.clear();
    EXPECT_EQ(machine.attribute(1, 1), c.attribute) << c.foreground << " on " << c.background;
    EXPECT_EQ(machine.attribute(25, 80), c.attribute);
  }
  // The foreground left out keeps 16 from the last case above, so reordering the cases changes
  // what is expected here.
  console.colours(std::nullopt, 7);
  EXPECT_EQ(console.foreground(), 16);
  EXPECT_EQ(console.background(), 7);
}

TEST_F(ConsoleOutputTest, ClearBlanksTheScreenAndHomesTheCursor) {
  console.locate(9, 9);
  console.write("text");
  console.clear();
  EXPECT_EQ(machine.row_text(9), std::string(80, ' '));
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleOutputTest, LocateKeepsLeftOutValuesAndSetsTheHardwareCursor) {
  console.locate(5, 10);
  console.locate(std::nullopt, 20, false);
  EXPECT_EQ(machine.cursor.row, 5);
  EXPECT_EQ(machine.cursor.column, 20);
  EXPECT_FALSE(machine.cursor.visible);
  console.locate(7);
  EXPECT_EQ(machine.cursor.row, 7);
  EXPECT_EQ(machine.cursor.column, 20);
}

TEST_F(ConsoleOutputTest, NumbersHaveALeadingSignOrBlankAndATrailingBlank) {
  const struct {
    int number;
    const char* shown;
  } cases[] = {{7, " 7 "}, {-5, "-5 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& c : cases) {
    console.locate(2, 1);
    // Dots under the number show that its trailing blank is really written, not left from an empty
    // screen.
    console.write(std::string(10, '.'));
    console.locate(2, 1);
    console.write_number(c.number);
    EXPECT_EQ(machine.text(2, 1, static_cast<int>(std::string(c.shown).size())), c.shown);
  }
  console.locate(3, 1);
  console.write("RECORD # ");
  console.write_number(7, true);
  EXPECT_EQ(machine.text(3, 1, 13), "RECORD #  7  ");
  EXPECT_EQ(console.row(), 4);
}

// A tab to the current column stays put, and one to a column already passed goes to the next row.
// A tab below 1 counts as 1: from column 5 it starts row 4, from column 1 it moves nothing.
TEST_F(ConsoleOutputTest, TabMovesOnThisRowOrTheNext) {
  const struct {
    int column, tab;
    int row, new_column;
  } cases[] = {{5, 20, 3, 20}, {20, 20, 3, 20}, {30, 20, 4, 20}, {5, 0, 4, 1}, {1, -3, 3, 1}};
  for (const auto& c : cases) {
    console.locate(3, c.column);
    console.tab(c.tab);
    EXPECT_EQ(console.row(), c.row) << c.column << " tab " << c.tab;
    EXPECT_EQ(console.column(), c.new_column) << c.column << " tab " << c.tab;
  }
}

TEST_F(ConsoleOutputTest, FatalErrorMessageStartsTheRowAfterTheCursor) {
  console.colours(0, 3);
  console.locate(10, 40);
  console.show_fatal_error("Disk full");
  EXPECT_EQ(machine.text(11, 1, 9), "Disk full");
  EXPECT_EQ(machine.attribute(11, 1), 0x30);
}

TEST_F(ConsoleOutputTest, FatalErrorOfAFileNamesItsHostPathOnTheRowBelow) {
  console.locate(10, 40);
  console.show_fatal_error("Permission denied", "/srv/cases/ARREST91.DAT");
  EXPECT_EQ(machine.text(11, 1, 17), "Permission denied");
  EXPECT_EQ(machine.text(12, 1, 23), "/srv/cases/ARREST91.DAT");
}

TEST_F(ConsoleOutputTest, FatalErrorsNoteTakesTheRowBelowWhatItConcerns) {
  console.locate(10, 40);
  console.show_fatal_error("Device I/O error", "PostgreSQL: no password supplied", "note");
  EXPECT_EQ(machine.text(11, 1, 16), "Device I/O error");
  EXPECT_EQ(machine.text(12, 1, 32), "PostgreSQL: no password supplied");
  EXPECT_EQ(machine.text(13, 1, 4), "note");
}

TEST(FatalErrorTest, ThrowsTheMessage) {
  try {
    fatal_error(machine::disk_full);
    // Reached only if fatal_error returns instead of throwing.
    FAIL();
  } catch (const machine::FatalError& error) {
    EXPECT_STREQ(error.what(), "Disk full");
  }
}

}  // namespace
}  // namespace blotbook::console
