#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using Tone = testing::ScriptedMachine::Tone;
using std::chrono_literals::operator""s;

const Tone menu_click[] = {{700, 0.2}, {880, 0.3}};

int menu_clicks(const std::vector<Tone>& tones) {
  int clicks = 0;
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i] == menu_click[0] && tones[i + 1] == menu_click[1]) ++clicks;
  }
  return clicks;
}

// On 80 x 24 the window shows rows 2 to 25 while the second title screen and the farewell
// park the cursor on row 25, and rows 1 to 24 (the menu bar) otherwise.
TEST(TerminalSizeScenario, On24RowsTheWindowMovesDownForRow25AndBackForTheMenu) {
  Scenario scenario;
  scenario.machine.terminal_rows = 24;
  scenario.machine.type("EQ");
  EXPECT_EQ(scenario.run(), Ending::quit);
  EXPECT_EQ(scenario.machine.first_rows_shown, (std::vector<int>{1, 2, 1, 2, 1}));

  Scenario at_menu;
  at_menu.machine.terminal_rows = 24;
  EXPECT_EQ(at_menu.run(), Ending::script_exhausted);
  EXPECT_EQ(at_menu.machine.placement().first_row, 1);
  EXPECT_EQ(at_menu.machine.text(1, 5, 15), "CASE-MANAGEMENT");
}

// A prompt asked again below "Redo from start" until it stands on row 25 brings that row into view.
TEST(TerminalSizeScenario, On24RowsAPromptOnRow25IsInView) {
  Scenario scenario;
  scenario.machine.terminal_rows = 24;
  for (int refused = 0; refused < 7; ++refused)
    scenario.machine.type(refused == 0 ? "UC1,2\r" : "1,2\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  EXPECT_EQ(scenario.machine.cursor.row, 25) << scenario.machine.screen_dump();
  EXPECT_EQ(scenario.machine.placement().first_row, 2);
}

// On 132 x 43 the screen stands 9 rows down and 26 columns in: a click on CASE-MANAGEMENT
// there opens its menu, a click on Add A Case chooses it; clicks beside the screen are
// no cell, so they neither open anything nor sound the refusal click.
TEST(TerminalSizeScenario, OnALargerTerminalTheScreenIsCentredAndTheMouseTakenRelativeToIt) {
  Scenario scenario;
  scenario.machine.terminal_rows = 43;
  scenario.machine.terminal_columns = 132;
  scenario.machine.wait(60s).click(1, 1).click(43, 132).click(10, 1).click(9, 31);
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const terminal::ScreenPlacement placement = scenario.machine.placement();
  EXPECT_EQ(placement.top, 9);
  EXPECT_EQ(placement.left, 26);
  EXPECT_EQ(menu_clicks(scenario.machine.tones), 0);
  EXPECT_EQ(scenario.machine.text(2, 5, 12), "            ");
  EXPECT_TRUE(scenario.machine.script_exhausted());

  Scenario choosing;
  choosing.machine.terminal_rows = 43;
  choosing.machine.terminal_columns = 132;
  choosing.machine.wait(60s).click(10, 31).click(12, 32);
  EXPECT_EQ(choosing.run(), Ending::script_exhausted);
  EXPECT_EQ(choosing.machine.text(11, 22, 32), "Enter The YEAR You Wish <####>: ")
      << choosing.machine.screen_dump();
}

}  // namespace
}  // namespace blotbook::testing
