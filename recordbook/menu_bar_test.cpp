/*
 * Drives the menu bar through a scripted machine and checks the choice returned, the tones
 * sounded, the cells on the screen and the state of the mouse driver. A test queues keys or mouse
 * events first and then runs the menu, which reads them until it has a choice or the script is
 * used up. Tests of a choice let the menu return; tests of the picture stop it midway by running
 * out of script. The machine is shared within a test, so tones and screen carry over between cases
 * unless they are cleared or a fresh machine is made.
 */
#include "recordbook/menu_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/errors.h"
#include "testing/screen_checks.h"
#include "testing/scripted_machine.h"

namespace blotbook::recordbook {
namespace {

namespace keys = machine::keys;
using Tone = testing::ScriptedMachine::Tone;

// A refused action sounds these two tones in this order, so three clicks leave six entries in
// machine.tones.
const std::vector<Tone> one_click{{700, 0.2}, {880, 0.3}};

class MenuBarTest : public ::testing::Test {
 protected:
  // Builds a new bar for the call, so the constructor's work is repeated too. The queued script
  // must end in a choice, or ScriptExhausted escapes into the test.
  MenuChoice choose(std::string_view command_line = "") {
    MenuBar bar(engine, command_line, 1);
    return bar.choose();
  }

  // Runs the menu until the script is used up, leaving the screen as the user saw it.
  void show_until_script_ends(std::string_view command_line = "") {
    // The exception leaves choose() before it hides the pointer, so the open menu and the shown
    // pointer are still there to be examined.
    MenuBar bar(engine, command_line, 1);
    EXPECT_THROW(bar.choose(), testing::ScriptExhausted);
  }

  // Two hex digits a cell, background before foreground: normal text, 0 on 7, reads 70; its bright
  // hot letter 7F; lit text, 7 on 0, reads 07.
  std::string attributes(int row, int first, int last) const {
    return testing::attributes(machine.screen, row, first, last);
  }

  static std::string repeated(const char* hex, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += hex;
    return text;
  }

  // The order of the members matters: console and toolkit are built on the machine, and the engine
  // on both of them.
  testing::ScriptedMachine machine;
  console::Console console{machine};
  screen::Toolkit toolkit{machine};
  menu::MenuEngine engine{toolkit, console};
};

TEST_F(MenuBarTest, HotLettersChooseEveryEntryInEitherCase) {
  struct Case {
    std::string keys;
    MenuChoice choice;
  };
  // The first letter opens a menu and the second picks inside it, so the C of "SC" means By Case
  // Number and not CASE-MANAGEMENT. "Cd" gives item 5 because the separator counts as item 4.
  const Case cases[] = {
      {"CA", {1, 1}}, {"ce", {1, 2}}, {"cJ", {1, 3}}, {"Cd", {1, 5}}, {"LS", {2, 1}},
      {"lp", {2, 3}}, {"SC", {3, 1}}, {"sd", {3, 2}}, {"Sa", {3, 3}}, {"UC", {4, 1}},
      {"us", {4, 3}}, {"EQ", {5, 1}}, {"eq", {5, 1}},
  };
  for (const Case& test : cases) {
    machine.type(test.keys);
    EXPECT_EQ(choose(), test.choice) << test.keys;
  }
  // The tones are not cleared between cases, so this one check covers the whole table.
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(MenuBarTest, ArrowsAndEnterWalkTheBarAndTheMenus) {
  struct Case {
    std::string name;
    std::vector<machine::Key> keys;
    MenuChoice choice;
  };
  // The highlight steps over a separator in either direction: three Downs from item 1 pass 2 and 3
  // and reach 5, and Up from 5 lands on 3. Movement wraps at both ends, so five Rights along five
  // entries return to the first, and two Lefts from an open first menu go by way of 5 to 4.
  const Case cases[] = {
      {"second Enter chooses item 1", {keys::enter, keys::enter}, {1, 1}},
      {"Down skips the separator",
       {keys::enter, keys::down, keys::down, keys::down, keys::enter},
       {1, 5}},
      {"Up on the first item goes to the last", {keys::enter, keys::up, keys::enter}, {1, 5}},
      {"Down on the last item goes to the first",
       {keys::enter, keys::up, keys::down, keys::enter},
       {1, 1}},
      {"Up onto a separator lands before it",
       {keys::enter, keys::up, keys::up, keys::enter},
       {1, 3}},
      {"Left on the first entry goes to the last", {keys::left, keys::enter, keys::enter}, {5, 1}},
      {"Right on the last entry goes to the first",
       {keys::right, keys::right, keys::right, keys::right, keys::right, keys::enter, keys::enter},
       {1, 1}},
      {"Right with a menu open opens the next with item 1 lit",
       {keys::enter, keys::down, keys::right, keys::enter},
       {2, 1}},
      {"Left with a menu open", {keys::enter, keys::left, keys::left, keys::enter}, {4, 1}},
      {"Down in a three-item menu skips its separator",
       {keys::right, keys::enter, keys::down, keys::enter},
       {2, 3}},
      {"Esc on the bar", {keys::escape}, {0, 0}},
  };
  for (const Case& test : cases) {
    for (const machine::Key key : test.keys) machine.key(key);
    EXPECT_EQ(choose(), test.choice) << test.name;
  }
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(MenuBarTest, RefusedKeysClickAndChangeNothing) {
  struct Case {
    std::string name;
    std::vector<machine::Key> keys;
    MenuChoice choice;
    int clicks;
  };
  // The accepted keys around the refused ones show that the state survived: after C opens its
  // menu, L sounds one click and 'a' still picks item 1. No help function is set on this engine,
  // and F1 counts among the three refused keys. Del, Page Down and F7 have the scan codes 53, 51
  // and 41 hex, the letters S, Q and A; a Page Down taken for Q would choose Quit at once.
  const Case cases[] = {
      {"Esc closes an open menu with a click, a second Esc leaves",
       {keys::enter, keys::escape, keys::escape},
       {0, 0},
       1},
      {"a bar letter inside an open menu", {'C', 'L', 'a'}, {1, 1}, 1},
      {"Up and Down on the bar", {keys::down, keys::up, 's', 'c'}, {3, 1}, 2},
      {"a letter of no entry", {'x', '7', keys::function(1), 'E', 'q'}, {5, 1}, 3},
      {"extended keys never stand for the letters of their scan codes",
       {keys::del, 'E', keys::page_down, keys::function(7), 'q'},
       {5, 1},
       3},
  };
  for (const Case& test : cases) {
    // Starts the count again, since the exact sequence of tones is compared for each case.
    machine.tones.clear();
    for (const machine::Key key : test.keys) machine.key(key);
    EXPECT_EQ(choose(), test.choice) << test.name;
    std::vector<Tone> clicks;
    for (int i = 0; i < test.clicks; ++i)
      clicks.insert(clicks.end(), one_click.begin(), one_click.end());
    EXPECT_EQ(machine.tones, clicks) << test.name;
  }
}

TEST_F(MenuBarTest, TheBarShowsItsEntriesAndBrightHotLetters) {
  // With nothing queued, the script ends at the first read, while the bar stands with no menu
  // open.
  show_until_script_ends();
  EXPECT_EQ(machine.row_text(1),
            "    CASE-MANAGEMENT    LISTINGS    SEARCH     UTILITIES     EXIT                ");
  // CASE-MANAGEMENT lit (columns 4 to 20); hot letters bright in columns 5, 24, 36, 47, 61.
  std::string expected = repeated("70", 3) + "070F" + repeated("07", 15) + repeated("70", 3) +
                         "7F" + repeated("70", 11) + "7F" + repeated("70", 10) + "7F" +
                         repeated("70", 13) + "7F" + repeated("70", 19);
  EXPECT_EQ(attributes(1, 1, 80), expected);
  EXPECT_TRUE(machine.mouse.pointer_shown());
  // The masks 7000 and 0F04 give this: 1741 AND 7000 keeps the background, 1000, and XOR 0F04 adds
  // the bright white foreground and character 04.
  EXPECT_EQ(machine.mouse.pointer_cell(0x1741), 0x1F04);  // a bright white diamond
}

TEST_F(MenuBarTest, EveryCallResetsTheDriverAndHidesThePointerAfterwards) {
  const auto leave_the_driver_untidy = [&] {
    // The driver counts hides, so after three of them a single show would not bring the pointer
    // back; it takes the reset at the start of choose(). The arguments are variables because the
    // driver writes its answers into them.
    for (int i = 0; i < 3; ++i) {
      std::int16_t function = 2, b = 0, c = 0, d = 0;
      machine.mouse.call(function, b, c, d);
    }
    // Row 15 lies outside the bar and the boxes, where a click sounds tones, so a remembered
    // release would be heard.
    machine.mouse.press(0, 15, 40);
    machine.mouse.release(0, 15, 40);  // a release from before the menu
  };
  leave_the_driver_untidy();
  show_until_script_ends();
  EXPECT_TRUE(machine.mouse.pointer_shown());

  leave_the_driver_untidy();
  machine.key(keys::escape);
  EXPECT_EQ(choose(), (MenuChoice{0, 0}));
  EXPECT_TRUE(machine.tones.empty());  // the old release was forgotten, not clicked
  EXPECT_FALSE(machine.mouse.pointer_shown());
}

TEST_F(MenuBarTest, EachMenuOpensItsBoxUnderItsEntry) {
  struct Case {
    std::string letter;
    int first, last;          // the entry's highlight on row 1
    int bottom, left, right;  // its box from row 2
  };
  // The box follows from the menu's definition: its right edge is left + width + 1 and its bottom
  // row 2 + items + 1. For C, with width 15 and five items, that is 4 + 16 = 20 and row 8. The
  // highlight takes in one blank on either side of the name.
  const Case cases[] = {
      {"C", 4, 20, 8, 4, 20},   {"L", 23, 32, 6, 23, 44}, {"S", 35, 42, 6, 35, 55},
      {"U", 46, 56, 6, 46, 68}, {"E", 60, 65, 4, 60, 78},
  };
  for (const Case& test : cases) {
    // A new machine for each letter, because the interrupted menu leaves its box on the screen.
    testing::ScriptedMachine fresh;
    console::Console fresh_console(fresh);
    screen::Toolkit fresh_toolkit(fresh);
    menu::MenuEngine fresh_engine(fresh_toolkit, fresh_console);
    fresh.type(test.letter);
    MenuBar bar(fresh_engine, "", 1);
    EXPECT_THROW(bar.choose(), testing::ScriptExhausted);
    EXPECT_EQ(fresh.attribute(1, test.first - 1), 0x70) << test.letter;
    EXPECT_EQ(fresh.attribute(1, test.first), 0x07) << test.letter;
    // An open menu's entry loses the bright letter that it has while merely lit on the bar, 07
    // here against 0F there.
    EXPECT_EQ(fresh.attribute(1, test.first + 1), 0x07) << test.letter;  // hot letter plain
    EXPECT_EQ(fresh.attribute(1, test.last), 0x07) << test.letter;
    EXPECT_EQ(fresh.attribute(1, test.last + 1), 0x70) << test.letter;
    EXPECT_EQ(fresh.character(2, test.left), 0xDA) << test.letter;
    EXPECT_EQ(fresh.character(test.bottom, test.right), 0xD9) << test.letter;
    EXPECT_EQ(fresh.attribute(test.bottom + 1, test.right + 2), 8) << test.letter;
    EXPECT_EQ(fresh.attribute(3, test.left + 1), 0x07) << test.letter;  // item 1 lit
  }
}

TEST_F(MenuBarTest, TheCaseManagementMenuShowsItsItemsSeparatorAndHotLetters) {
  machine.type("C");
  show_until_script_ends();
  EXPECT_EQ(machine.text(3, 5, 15), " Add A Case    ");
  EXPECT_EQ(machine.text(5, 5, 15), " AdJudication  ");
  // The separator runs from frame to frame, columns 4 to 20: two joining characters and the 15
  // dashes of "~15".
  EXPECT_EQ(machine.text(6, 4, 17), "\xC3" + std::string(15, '\xC4') + "\xB4");
  EXPECT_EQ(machine.text(7, 5, 15), " Delete A Case ");
  // Item text begins at column 5, so a hot position of 2 falls on column 6.
  EXPECT_EQ(attributes(3, 5, 19),
            "07"
            "0F" +
                repeated("07", 13));             // lit, its A bright
  EXPECT_EQ(attributes(4, 5, 8), "707F7070");    // E bright
  EXPECT_EQ(attributes(5, 5, 9), "7070707F70");  // J bright
  EXPECT_EQ(attributes(6, 4, 6), "707070");
}

TEST_F(MenuBarTest, TheSearchMenuLeavesTheShortItemsAsTheyStand) {
  machine.type("S");
  show_until_script_ends();
  // The text has 16 characters in a box 19 wide, so the highlight ends at column 51; three plain
  // blanks and the frame at column 55 fill the four cells of 70.
  EXPECT_EQ(machine.text(3, 36, 20), " By Case Number    \xB3");
  EXPECT_EQ(attributes(3, 36, 55),
            "07070707"
            "0F" +
                repeated("07", 11) + repeated("70", 4));
}

TEST_F(MenuBarTest, AClickOnAnEntryOpensItsMenuAndLightsItem1) {
  // The script ends with the button still held, which is the moment between press and release.
  machine.press(1, 6);
  show_until_script_ends();
  EXPECT_EQ(machine.character(2, 4), 0xDA);  // open while the button is down
  EXPECT_EQ(machine.attribute(3, 5), 0x70);  // no item lit yet

  // The release is what lights item 1, without a sound.
  machine.click(1, 6);
  show_until_script_ends();
  EXPECT_EQ(machine.attribute(3, 5), 0x07);
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(MenuBarTest, MouseRoads) {
  using Script = std::function<void(testing::ScriptedMachine&)>;
  struct Case {
    std::string name;
    Script script;
    MenuChoice choice;
    int clicks;
  };
  // Positions are row, then column. Item n stands on row n + 2, so a release on row 4 picks item
  // 2, and one on row 6 of the first menu meets the separator and returns item 0 with the menu's
  // number. A release on the frame's column still counts for its row.
  const Case cases[] = {
      {"click, then Enter chooses item 1",
       [](auto& m) { m.click(1, 6).key(keys::enter); },
       {1, 1},
       0},
      {"drag down onto an item and release",
       [](auto& m) { m.press(1, 6).move(3, 6).move(4, 6).release(4, 6); },
       {1, 2},
       0},
      {"release on the frame column of an item row",
       [](auto& m) { m.press(1, 6).move(7, 20).release(7, 20); },
       {1, 5},
       0},
      {"a second click on the entry closes the menu",
       [](auto& m) { m.click(1, 6).click(1, 6).key(keys::escape); },
       {0, 0},
       0},
      {"drag off bar and box, release: closed with a click",
       [](auto& m) { m.press(1, 6).move(15, 40).release(15, 40).key(keys::escape); },
       {0, 0},
       1},
      {"a click outside with no menu open clicks",
       [](auto& m) { m.click(15, 40).key(keys::escape); },
       {0, 0},
       1},
      {"a click inside the box area with no menu open clicks",
       [](auto& m) { m.click(4, 6).key(keys::escape); },
       {0, 0},
       1},
      {"drag along the bar switches menus",
       [](auto& m) { m.press(1, 6).move(1, 25).move(1, 37).release(1, 37).key(keys::enter); },
       {3, 1},
       0},
      {"release on a separator",
       [](auto& m) { m.press(1, 6).move(6, 10).release(6, 10); },
       {1, 0},
       0},
      {"release on the LISTINGS separator",
       [](auto& m) { m.press(1, 25).move(4, 30).release(4, 30); },
       {2, 0},
       0},
      {"release on the UTILITIES separator",
       [](auto& m) { m.press(1, 50).move(4, 50).release(4, 50); },
       {4, 0},
       0},
      {"a menu opened by key, then an item clicked",
       [](auto& m) { m.type("U").click(5, 50); },
       {4, 3},
       0},
      {"a click on another entry switches the open menu",
       [](auto& m) { m.type("C").click(1, 62).key(keys::enter); },
       {5, 1},
       0},
      {"moving without a button changes nothing",
       [](auto& m) { m.move(1, 6).move(4, 6).move(1, 62).key(keys::escape); },
       {0, 0},
       0},
      {"a release far from the last seen press counts where it happens",
       [](auto& m) { m.press(1, 6).release(5, 6); },
       {1, 3},
       0},
      {"the right button does nothing",
       [](auto& m) { m.press(1, 6, 1).release(1, 6, 1).key(keys::escape); },
       {0, 0},
       0},
  };
  for (const Case& test : cases) {
    machine.tones.clear();
    test.script(machine);
    EXPECT_EQ(choose(), test.choice) << test.name;
    // Two tones make one click.
    EXPECT_EQ(machine.tones.size(), static_cast<std::size_t>(test.clicks * 2)) << test.name;
    // Events left unread would mean that the menu returned too early, and they would spill into
    // the next case.
    EXPECT_TRUE(machine.script_exhausted()) << test.name;
  }
}

TEST_F(MenuBarTest, DraggingAlongTheBarLightsNoItemOnTheOpenMenusOwnEntry) {
  // The button is never released, so the box follows the pointer along the bar but no item lights
  // up.
  machine.press(1, 6).move(1, 25).move(1, 37);
  show_until_script_ends();
  EXPECT_EQ(machine.character(2, 35), 0xDA);  // the SEARCH box
  EXPECT_EQ(machine.character(2, 23), ' ');   // the LISTINGS box is gone
  EXPECT_EQ(attributes(3, 36, 38), "707070");
}

TEST_F(MenuBarTest, WithoutImTheTerminalReportsTheMouseOnlyWhileTheMenuShows) {
  // Menus opened, lit and closed again by mouse and keys, each a repaint behind a hidden
  // pointer, then a choice: the reports go on once and off once.
  machine.click(1, 6).move(4, 10).click(1, 25).key(keys::left).key(keys::down).key(keys::enter);
  MenuBar bar(engine, "BW", 1);
  // Building the bar does not turn the reports on; that waits for the menu itself.
  EXPECT_FALSE(machine.mouse_reports());
  // The second click opens LISTINGS, Left goes back to CASE-MANAGEMENT with item 1 lit, Down moves
  // to item 2 and Enter takes it.
  EXPECT_EQ(bar.choose(), (MenuChoice{1, 2}));
  machine.present();  // the screen that follows the menu
  EXPECT_EQ(machine.mouse_reports_shown, (std::vector<bool>{true, false}));
}

TEST_F(MenuBarTest, ImInAnyCaseAnywhereMakesTheMenuKeyboardOnly) {
  // The second line has IM inside a longer word, and the third has it after another option.
  for (const std::string command_line : {"IM", "  data sIMple", "bw im"}) {
    testing::ScriptedMachine fresh;
    console::Console fresh_console(fresh);
    screen::Toolkit fresh_toolkit(fresh);
    menu::MenuEngine fresh_engine(fresh_toolkit, fresh_console);
    // With the mouse enabled, these events would open menus; here Esc leaves straight from the
    // bar.
    fresh.click(1, 6).press(1, 25).key(keys::escape);
    MenuBar bar(fresh_engine, command_line, 1);
    EXPECT_FALSE(bar.mouse_enabled());
    EXPECT_FALSE(fresh.mouse_reports()) << command_line;  // the terminal keeps its selection
    EXPECT_EQ(bar.choose(), (MenuChoice{0, 0})) << command_line;
    EXPECT_TRUE(fresh.mouse_reports_shown.empty()) << command_line;
    EXPECT_TRUE(fresh.tones.empty()) << command_line;
    EXPECT_NE(fresh.mouse.pointer_cell(0x1741), 0x1F04) << command_line;  // driver's own shape
    // Function 6 asks for the releases of button 0 since the last such question. The click made
    // one and the press none, so an answer of 1 shows that the count was never fetched.
    std::int16_t function = 6, button = 0, c = 0, d = 0;
    fresh.mouse.call(function, button, c, d);
    EXPECT_EQ(button, 1) << command_line;  // the engine asked nothing of the driver
  }
}

TEST_F(MenuBarTest, BwOnlyChangesTheColoursOfTheFirstMenu) {
  // Queued early but read only by choose() at the end, as the constructors take no keys.
  machine.key(keys::escape);
  MenuBar colour(engine, "", 1);
  EXPECT_EQ(console.background(), 5);
  EXPECT_EQ(console.foreground(), 7);
  // Each new bar sets the shared console's colours again, so every check must follow directly on
  // its own constructor.
  MenuBar black_and_white(engine, "/bw", 1);
  EXPECT_EQ(console.background(), 0);
  MenuBar monochrome(engine, "", 0);
  EXPECT_EQ(console.background(), 0);
  EXPECT_TRUE(black_and_white.mouse_enabled());
  EXPECT_EQ(black_and_white.choose(), (MenuChoice{0, 0}));
  EXPECT_EQ(machine.attribute(1, 5), 0x0F);  // the bar keeps its colours
}

TEST_F(MenuBarTest, EveryCallStartsOnCaseManagementWithNoMenuOpen) {
  // One bar serves both calls, unlike the fixture's choose(), so a position kept from the first
  // call would show in the second.
  MenuBar bar(engine, "", 1);
  machine.key(keys::right).key(keys::right).key(keys::enter).key(keys::enter);
  EXPECT_EQ(bar.choose(), (MenuChoice{3, 1}));
  machine.key(keys::enter).key(keys::enter);
  EXPECT_EQ(bar.choose(), (MenuChoice{1, 1}));
}

TEST_F(MenuBarTest, ABurstOfKeysOrMouseEventsEndsInTheRightState) {
  for (int i = 0; i < 1000; ++i) machine.key(keys::right);
  machine.key(keys::enter);
  // 999 is 249 rounds of four and 3 over; three Downs from item 1 pass 2 and 3 and end on item 5.
  for (int i = 0; i < 999; ++i) machine.key(keys::down);
  machine.key(keys::enter);
  // 1000 steps along five entries come back to the first; 999 steps along its four items
  // land on the last.
  EXPECT_EQ(choose(), (MenuChoice{1, 5}));

  // A drag of 1000 moves over the bar and the boxes chooses where the release happens.
  machine.press(1, 6);
  // The moves alternate between SEARCH on the bar and row 5 at column 6, left of the SEARCH box.
  // The last visit to the bar was at column 37, so SEARCH is the menu still open when the pointer
  // comes to its row 4, item 2.
  for (int i = 0; i < 1000; ++i) machine.move(i % 2 == 0 ? 1 : 5, i % 2 == 0 ? 37 : 6);
  machine.move(4, 37).release(4, 37);
  EXPECT_EQ(choose(), (MenuChoice{3, 2}));
  EXPECT_TRUE(machine.script_exhausted());
}

}  // namespace
}  // namespace blotbook::recordbook
