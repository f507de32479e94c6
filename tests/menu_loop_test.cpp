#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "machine/errors.h"
#include "machine/scripted_machine.h"
#include "recordbook/blotbook_program.h"
#include "testing/temporary_directory.h"

namespace blotbook {
namespace {

namespace keys = machine::keys;
using std::chrono_literals::operator""s;

// The scripted machine that keeps every screen the program waited on.
class RecordingMachine : public machine::ScriptedMachine {
 public:
  void idle(std::optional<std::chrono::milliseconds> timeout) override {
    if (frames.empty() || frames.back() != screen) frames.push_back(screen);
    ScriptedMachine::idle(timeout);
  }

  // The last screen that showed the text; empty when none did.
  std::string screen_with(std::string_view text) const {
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
      const std::string shown(frame->begin(), frame->end());
      std::string characters;
      for (std::size_t i = 0; i < shown.size(); i += 2) characters += shown[i];
      if (characters.find(text) != std::string::npos) return shown;
    }
    return {};
  }

  std::vector<std::array<std::uint8_t, machine::screen_bytes>> frames;
};

// Character and attribute of a cell of a recorded screen.
char character_at(const std::string& frame, int row, int column) {
  return frame[machine::cell_offset(row, column)];
}
int attribute_at(const std::string& frame, int row, int column) {
  return static_cast<std::uint8_t>(frame[machine::cell_offset(row, column) + 1]);
}

class MenuLoopTest : public ::testing::Test {
 protected:
  MenuLoopTest() {
    directory.write("BLOTBOOK.DEF", "1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n");
    machine.files.current_directory = directory.path();
  }

  int run(std::string_view command_line = "") {
    return recordbook::run_blotbook(machine, command_line);
  }

  testing::TemporaryDirectory directory;
  RecordingMachine machine;
};

TEST_F(MenuLoopTest, QuitFromTheFirstMenuSaysFarewellInBlackOnCyan) {
  machine.type("EQ");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(machine.bells, 1);

  const std::string farewell = machine.screen_with("Be Careful Out There");
  ASSERT_FALSE(farewell.empty());
  EXPECT_EQ(farewell.substr(machine::cell_offset(18, 31), 2), std::string("B\x30", 2));
  for (int row : {1, 8, 15, 17, 19}) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(character_at(farewell, row, column), ' ') << row << "," << column;
    }
  }
  bool letters = false;
  for (int column = 10; column <= 80; ++column) letters |= character_at(farewell, 9, column) != ' ';
  EXPECT_TRUE(letters);
  EXPECT_EQ(attribute_at(farewell, 1, 1), 0x30);
}

TEST_F(MenuLoopTest, TheLeavingScreenStaysAfterTheEnd) {
  machine.type("EQ").type("xyz");  // typed during the pauses: never read
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(machine.row_text(9),
            std::string(8, ' ') + std::string(62, '\xDC') + std::string(10, ' '));
  EXPECT_EQ(machine.text(10, 9, 62), "\xDB" + std::string(60, '\xB1') + "\xDB");
  for (int row = 11; row <= 15; ++row) {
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
  EXPECT_EQ(machine.cursor.row, 13);
  EXPECT_EQ(machine.cursor.column, 49);
}

TEST_F(MenuLoopTest, EscAndSeparatorsShowTheMenuAgainWithoutBellAndLaterFarewellsAreBrownOnBlue) {
  machine.key(keys::escape);
  machine.wait(60s).press(1, 6).move(6, 6).release(6, 6);  // the separator of menu 1
  machine.type("eq");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(machine.bells, 1);
  const std::string farewell = machine.screen_with("Be Careful Out There");
  ASSERT_FALSE(farewell.empty());
  EXPECT_EQ(attribute_at(farewell, 18, 31), 0x16);
  EXPECT_EQ(machine.attribute(1, 1), 0x16);
}

TEST_F(MenuLoopTest, TheShellWorksBeforeAnyYearAndComesBackToTheMenu) {
  machine.type("US").type("EQ");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(machine.shells_run, 1);
  EXPECT_EQ(machine.bells, 3);  // the shell's two, none before it; Quit's one
  EXPECT_TRUE(machine.screen_with("YEAR").empty());
  const std::string farewell = machine.screen_with("Be Careful Out There");
  EXPECT_EQ(attribute_at(farewell, 18, 31), 0x16);
}

TEST_F(MenuLoopTest, AnInterpreterThatCannotStartIsReportedForOnePause) {
  machine.shell_available = false;
  machine.type("US").type("EQ");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(machine.shells_run, 0);
  EXPECT_EQ(machine.bells, 3);
  EXPECT_FALSE(machine.screen_with("Cannot start the command interpreter").empty());
  EXPECT_FALSE(machine.screen_with("CASE-MANAGEMENT").empty());
}

TEST_F(MenuLoopTest, EveryOperationButTheShellStartsWithTheBell) {
  machine.type("UC");  // Change Working Year, which asks for the year
  EXPECT_THROW(run(), machine::ScriptExhausted);
  EXPECT_EQ(machine.bells, 1);
}

TEST_F(MenuLoopTest, AnOperationFromTheFirstMenuStartsOnAClearedBlackOnCyanScreen) {
  machine.type("UC");
  EXPECT_THROW(run(), machine::ScriptExhausted);
  // The menu is gone from row 1; what is left there is black on cyan.
  EXPECT_EQ(machine.row_text(1).find("CASE-MANAGEMENT"), std::string::npos);
  EXPECT_EQ(machine.attribute(1, 1), 0x30);
}

TEST_F(MenuLoopTest, TheMenuWorksWithTheMouseAndWithImOnlyFromTheKeyboard) {
  machine.wait(60s).click(1, 62).press(3, 62).release(3, 62);
  EXPECT_EQ(run(), 0);

  RecordingMachine keyboard_only;
  keyboard_only.files.current_directory = directory.path();
  keyboard_only.wait(60s).click(1, 62).press(3, 62).release(3, 62);
  EXPECT_THROW(recordbook::run_blotbook(keyboard_only, "im"), machine::ScriptExhausted);
  EXPECT_EQ(keyboard_only.bells, 0);
  EXPECT_EQ(keyboard_only.character(2, 60), ' ');  // no EXIT box was opened
  EXPECT_EQ(keyboard_only.tones.size(), 2U);       // only the start-up tones: no menu click
}

}  // namespace
}  // namespace blotbook
