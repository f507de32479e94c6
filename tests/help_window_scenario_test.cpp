#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

namespace keys = machine::keys;

// The screen memory where a run ran out of script, after the keys given.
Screen screen_after(Scenario<>& scenario, std::string_view keys_before,
                    const std::vector<machine::Key>& more_keys = {}) {
  scenario.machine.type(keys_before);
  for (const machine::Key key : more_keys) scenario.machine.key(key);
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  return scenario.machine.screen;
}

TEST(HelpWindowScenario, F1AtTheMenuShowsTheKeysTheFilesThePrinterAndTheVersion) {
  Scenario scenario;
  scenario.write_data_file("ARREST91.DAT", {filled_case(1, "ROE")});
  scenario.machine.type("UC1991\ry");
  screen_after(scenario, "", {keys::function(1)});
  const auto& machine = scenario.machine;
  EXPECT_EQ(machine.text(3, 33, 15), " BLOTBOOK HELP ") << machine.screen_dump();
  EXPECT_EQ(machine.character(3, 9), 0xDA);  // the toolkit's single-line box
  EXPECT_EQ(machine.attribute(10, 20), 0x70);
  EXPECT_EQ(machine.attribute(21, 74), 0x08);  // its shadow on the menu background
  EXPECT_EQ(machine.text(5, 11, 16), "Keys of the menu");
  EXPECT_EQ(machine.text(15, 13, 27), "Year file:     ARREST91.DAT");
  EXPECT_EQ(machine.text(16, 13, 34), "Listings go to /spool/BLOTBOOK.PRN");
  EXPECT_EQ(machine.text(18, 11, 11), "Version 5.0");
  const std::string folder = machine.text(14, 28, 40);
  EXPECT_EQ(folder.substr(0, folder.find_last_not_of(' ') + 1),
            scenario.directory.path().string().substr(0, 40));
}

// Any key closes the window and is not taken by the menu; what was under the window, the
// bar, the background or an open menu box, comes back cell for cell, and F1 sounds no
// refusal click.
TEST(HelpWindowScenario, AnyKeyGivesBackTheScreenUnderItCellForCell) {
  for (const std::string_view before : {"", "C"}) {
    SCOPED_TRACE(before);
    Scenario plain;
    const Screen menu = screen_after(plain, before);
    Scenario helped;
    const Screen after = screen_after(helped, before, {keys::function(1), 'E'});
    EXPECT_EQ(after, menu) << helped.machine.screen_dump();
    EXPECT_EQ(helped.machine.tones, plain.machine.tones);
  }
}

}  // namespace
}  // namespace blotbook::testing
