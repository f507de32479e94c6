/*
 * Plays scripted keys and mouse actions to the whole BLOTBOOK program and checks how it ended, how
 * often the bell rang and what was on the screen. A test first queues its input, then run() plays
 * it until the program quits or asks for more than the script holds. last_showing finds a screen
 * recorded on the way by its text, while the machine's own text, attribute and cursor give the
 * state at the end. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/host_disk.h"
#include "machine/errors.h"
#include "recordbook/blotbook_program.h"
#include "testing/scenario.h"
#include "testing/scripted_machine.h"

namespace blotbook {
namespace {

namespace keys = machine::keys;
using std::chrono_literals::operator""s;

// Character and attribute of a cell of a recorded screen.
char character_at(const testing::Screen& screen, int row, int column) {
  return static_cast<char>(screen[machine::cell_offset(row, column)]);
}
using testing::attribute_at;
using testing::Ending;

// BLOTBOOK from its start in a fresh directory with the default BLOTBOOK.DEF.
struct MenuLoopTest : ::testing::Test, testing::Scenario<> {};

TEST_F(MenuLoopTest, QuitFromTheFirstMenuSaysFarewellInBlackOnCyan) {
  machine.type("EQ");
  EXPECT_EQ(run(), Ending::quit);
  EXPECT_EQ(machine.bells, 1);

  const testing::Screen* farewell = machine.last_showing("Be Careful Out There");
  ASSERT_NE(farewell, nullptr);
  EXPECT_EQ(character_at(*farewell, 18, 31), 'B');
  // An attribute has the background in its high half and the letters' colour in its low half: 0x30
  // is cyan (3) behind black (0).
  EXPECT_EQ(attribute_at(*farewell, 18, 31), 0x30);
  for (int row : {1, 8, 15, 17, 19}) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(character_at(*farewell, row, column), ' ') << row << "," << column;
    }
  }
  bool letters = false;
  for (int column = 10; column <= 80; ++column)
    letters |= character_at(*farewell, 9, column) != ' ';
  EXPECT_TRUE(letters);
  EXPECT_EQ(attribute_at(*farewell, 1, 1), 0x30);
}

TEST_F(MenuLoopTest, TheLeavingScreenStaysAfterTheEnd) {
  machine.type("EQ").type("xyz");  // typed during the pauses: never read
  EXPECT_EQ(run(), Ending::quit);
  // 8 + 62 + 10 = 80 columns, so the box covers columns 9 to 70.
  EXPECT_EQ(machine.row_text(9),
            std::string(8, ' ') + std::string(62, '\xDC') + std::string(10, ' '));
  EXPECT_EQ(machine.text(10, 9, 62), "\xDB" + std::string(60, '\xB1') + "\xDB");
  for (int row = 11; row <= 15; ++row) {
    // Row 13 carries the message and is checked separately: its left part is 2 + 19 = 21 columns,
    // 9 to 29, and the text starts at 30.
    if (row == 13) continue;
    EXPECT_EQ(machine.text(row, 9, 62), "\xDB\xB1" + std::string(58, ' ') + "\xB1\xDB");
  }
  EXPECT_EQ(machine.text(13, 9, 21), "\xDB\xB1" + std::string(19, ' '));
  EXPECT_EQ(machine.text(16, 9, 62), "\xDB" + std::string(60, '\xB1') + "\xDB");
  EXPECT_EQ(machine.text(17, 9, 62), std::string(62, '\xDF'));
  EXPECT_EQ(machine.text(13, 30, 19), "Leaving  *BLOTBOOK*");
  EXPECT_EQ(machine.attribute(13, 30), 0x4F);
  EXPECT_EQ(machine.attribute(9, 9), 0x4F);
  EXPECT_EQ(machine.attribute(1, 1), 0x30);  // cleared in the farewell's colours
  // The cursor rests just behind the message: column 30 plus its 19 characters is 49.
  EXPECT_EQ(machine.cursor.row, 13);
  EXPECT_EQ(machine.cursor.column, 49);
}

TEST_F(MenuLoopTest, EscAndSeparatorsShowTheMenuAgainWithoutBellAndLaterFarewellsAreBrownOnBlue) {
  machine.key(keys::escape);
  machine.wait(60s).press(1, 6).move(6, 6).release(6, 6);  // the separator of menu 1
  machine.type("eq");
  EXPECT_EQ(run(), Ending::quit);
  EXPECT_EQ(machine.bells, 1);
  const testing::Screen* farewell = machine.last_showing("Be Careful Out There");
  ASSERT_NE(farewell, nullptr);
  // 0x16 is brown (6) on blue (1); the menu has been shown again since the start, so the first
  // menu's colours no longer apply.
  EXPECT_EQ(attribute_at(*farewell, 18, 31), 0x16);
  EXPECT_EQ(machine.attribute(1, 1), 0x16);
}

TEST_F(MenuLoopTest, TheShellWorksBeforeAnyYearAndComesBackToTheMenu) {
  machine.type("US").type("EQ");
  EXPECT_EQ(run(), Ending::quit);
  EXPECT_EQ(machine.shells_run, 1);
  EXPECT_EQ(machine.bells, 3);  // the shell's two, none before it; Quit's one
  // No screen asked for a year, so the shell does not depend on one being open.
  EXPECT_EQ(machine.last_showing("YEAR"), nullptr);
  const testing::Screen* farewell = machine.last_showing("Be Careful Out There");
  ASSERT_NE(farewell, nullptr);
  EXPECT_EQ(attribute_at(*farewell, 18, 31), 0x16);
}

TEST_F(MenuLoopTest, AnInterpreterThatCannotStartIsReportedForOnePause) {
  machine.shell_available = false;
  machine.type("US").type("EQ");
  EXPECT_EQ(run(), Ending::quit);
  EXPECT_EQ(machine.shells_run, 0);
  EXPECT_EQ(machine.bells, 3);
  EXPECT_NE(machine.last_showing("Cannot start the command interpreter"), nullptr);
  EXPECT_NE(machine.last_showing("CASE-MANAGEMENT"), nullptr);
}

TEST_F(MenuLoopTest, EveryOperationButTheShellStartsWithTheBell) {
  machine.type("UC");  // Change Working Year, which asks for the year
  // The script ends while the program waits for the year, so running out of keys is the expected
  // end here and in the next test.
  EXPECT_EQ(run(), Ending::script_exhausted);
  EXPECT_EQ(machine.bells, 1);
}

TEST_F(MenuLoopTest, AnOperationFromTheFirstMenuStartsOnAClearedBlackOnCyanScreen) {
  machine.type("UC");
  EXPECT_EQ(run(), Ending::script_exhausted);
  // The menu is gone from row 1; what is left there is black on cyan.
  EXPECT_EQ(machine.row_text(1).find("CASE-MANAGEMENT"), std::string::npos);
  EXPECT_EQ(machine.attribute(1, 1), 0x30);
}

TEST_F(MenuLoopTest, TheMenuWorksWithTheMouseAndWithImOnlyFromTheKeyboard) {
  machine.wait(60s).click(1, 62).press(3, 62).release(3, 62);
  EXPECT_EQ(run(), Ending::quit);

  // Built directly and not through the fixture's run(), so that "im" can be passed to the program.
  // Running out of script then arrives as an exception.
  testing::RecordingMachine keyboard_only(host::host_disk(), directory.path());
  keyboard_only.wait(60s).click(1, 62).press(3, 62).release(3, 62);
  EXPECT_THROW(recordbook::run_blotbook(keyboard_only, "im"), testing::ScriptExhausted);
  EXPECT_EQ(keyboard_only.bells, 0);
  // The same mouse actions quit the program above; here the cell where the box would be drawn
  // stays blank.
  EXPECT_EQ(keyboard_only.character(2, 60), ' ');  // no EXIT box was opened
  EXPECT_EQ(keyboard_only.tones.size(), 2U);       // only the start-up tones: no menu click
}

}  // namespace
}  // namespace blotbook
