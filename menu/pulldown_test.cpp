#include "menu/pulldown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "machine/errors.h"
#include "machine/pc_timer.h"
#include "testing/recording_machine.h"
#include "testing/scripted_machine.h"

namespace blotbook::menu {
namespace {

namespace keys = machine::keys;

// A bar on row 3 from column 5: FILE (six items: a disabled one, a separator, a check
// item and two radio items), EDIT (no items, one space after FILE) and NOTE.
PulldownParameters test_menu() {
  PulldownParameters menu;
  menu.BARTEXT = " FILE EDIT  NOTE ";
  menu.BARROW = 3;
  menu.BARCOL = 5;
  menu.FORE = 1;
  menu.BACK = 7;
  menu.HOTFORE = 4;
  menu.SELFORE = 14;
  menu.SELBACK = 2;
  menu.DIMFORE = 8;
  menu.BARHOT = Table<std::int16_t>(3);
  menu.ITEMCOUNT = Table<std::int16_t>(3);
  menu.MENUWIDTH = Table<std::int16_t>(3);
  menu.ITEMTEXT = ItemTable<std::string>(3, 6);
  menu.ITEMHOT = ItemTable<std::int16_t>(3, 6);
  menu.ITEMON = ItemTable<std::int16_t>(3, 6);
  menu.ITEMMARK = ItemTable<std::int16_t>(3, 6);
  for (int entry = 1; entry <= 3; ++entry) menu.BARHOT.set(entry, 1);
  menu.BARHOT.set(3, 2);  // NOTE's hot letter is its O
  menu.ITEMCOUNT.set(1, 6);
  menu.MENUWIDTH.set(1, 8);
  const char* texts[] = {" Open   ", " Save   ", "~8", " Check  ", " Alpha  ", " Beta   "};
  const std::int16_t marks[] = {0, 0, 0, 1, 2, -2};
  for (int item = 1; item <= 6; ++item) {
    menu.ITEMTEXT.set(1, item, texts[item - 1]);
    menu.ITEMHOT.set(1, item, item == 3 ? 0 : 2);
    menu.ITEMON.set(1, item, item == 2 ? 0 : 1);
    menu.ITEMMARK.set(1, item, marks[item - 1]);
  }
  menu.ITEMCOUNT.set(3, 1);
  menu.MENUWIDTH.set(3, 6);
  menu.ITEMTEXT.set(3, 1, " Note ");
  menu.ITEMHOT.set(3, 1, 2);
  menu.ITEMON.set(3, 1, 1);
  menu.MOUSEON = 1;
  menu.CLOSEBOX = 1;
  menu.FIRSTMENU = 1;
  menu.SOUNDON = 1;
  menu.FLASHON = 0;
  return menu;
}

// Lit items are 2 x 16 + 14, dimmed ones 7 x 16 + 8.
constexpr int lit = 0x2E;
constexpr int dimmed = 0x78;

class PulldownTest : public ::testing::Test {
 protected:
  std::pair<int, int> choose() {
    PULLDOWN(engine, menu);
    return {menu.MENUCHOICE, menu.ITEMCHOICE};
  }

  void show_until_script_ends() { EXPECT_THROW(PULLDOWN(engine, menu), testing::ScriptExhausted); }

  int clicks() const { return static_cast<int>(machine.tones.size()) / 2; }

  testing::ScriptedMachine machine;
  console::Console console{machine};
  screen::Toolkit toolkit{machine};
  MenuEngine engine{toolkit, console};
  PulldownParameters menu = test_menu();
};

TEST_F(PulldownTest, TheBoxHangsUnderItsEntryWithTheItemsDrawnByKind) {
  machine.type("f");
  show_until_script_ends();
  // FILE's first letter is in column 6, so its box spans columns 5 to 14, rows 4 to 11.
  EXPECT_EQ(machine.character(4, 5), 0xDA);
  EXPECT_EQ(machine.character(11, 14), 0xD9);
  EXPECT_EQ(machine.text(5, 6, 8), " Open   ");
  EXPECT_EQ(machine.attribute(5, 6), lit);
  EXPECT_EQ(machine.text(6, 6, 8), " Save   ");
  EXPECT_EQ(machine.attribute(6, 6), dimmed);
  EXPECT_EQ(machine.attribute(6, 7), dimmed);  // no bright letter on a disabled item
  EXPECT_EQ(machine.text(7, 5, 10), "\xC3" + std::string(8, '\xC4') + "\xB4");
  EXPECT_EQ(machine.text(8, 6, 8),
            "\x07"
            "Check  ");  // marked: the bullet for the space
  EXPECT_EQ(machine.text(9, 6, 8),
            "\x07"
            "Alpha  ");
  EXPECT_EQ(machine.text(10, 6, 8), " Beta   ");
  EXPECT_EQ(machine.attribute(10, 7), 0x74);  // its hot letter
  EXPECT_EQ(machine.attribute(5, 7), 0x24);   // the lit item's hot letter
  EXPECT_EQ(machine.attribute(12, 16), 8);    // shadow
}

TEST_F(PulldownTest, DisabledItemsCanBeLitButNotChosen) {
  machine.key(keys::enter).key(keys::down).key(keys::enter).type("s");
  machine.key(keys::down).key(keys::enter);
  EXPECT_EQ(choose(), std::pair(1, 4));  // Down from the disabled item skips the separator
  EXPECT_EQ(clicks(), 2);

  machine.tones.clear();
  machine.press(3, 6).move(6, 8).release(6, 8).key(keys::up).key(keys::enter);
  EXPECT_EQ(choose(), std::pair(1, 1));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(PulldownTest, AnEntryWithoutItemsIsChosenAtOnce) {
  struct Case {
    std::string name;
    std::function<void(testing::ScriptedMachine&)> script;
  };
  const Case cases[] = {
      {"its hot letter", [](auto& m) { m.type("e"); }},
      {"Right, then Enter", [](auto& m) { m.key(keys::right).key(keys::enter); }},
      {"Right from an open menu closes the box, then Enter",
       [](auto& m) { m.key(keys::enter).key(keys::right).key(keys::enter); }},
      {"a click", [](auto& m) { m.click(3, 12); }},
      {"a click on the space shared with FILE: the later entry wins",
       [](auto& m) { m.click(3, 10); }},
  };
  for (const Case& test : cases) {
    test.script(machine);
    EXPECT_EQ(choose(), std::pair(2, 0)) << test.name;
    EXPECT_EQ(machine.character(4, 5), ' ') << test.name;
  }
  EXPECT_EQ(clicks(), 0);
}

TEST_F(PulldownTest, ChecksFlipAndRadioItemsHandTheirMarkOn) {
  machine.type("fc");
  EXPECT_EQ(choose(), std::pair(1, 4));
  EXPECT_EQ(menu.ITEMMARK(1, 4), -1);

  machine.type("fb");
  EXPECT_EQ(choose(), std::pair(1, 6));
  EXPECT_EQ(menu.ITEMMARK(1, 5), -2);
  EXPECT_EQ(menu.ITEMMARK(1, 6), 2);

  machine.press(3, 6).move(10, 8).release(10, 8);  // Beta again stays marked
  EXPECT_EQ(choose(), std::pair(1, 6));
  EXPECT_EQ(menu.ITEMMARK(1, 6), 2);
  EXPECT_EQ(menu.ITEMMARK(1, 1), 0);

  machine.type("f");
  show_until_script_ends();
  EXPECT_EQ(machine.text(8, 6, 8), " Check  ");
  EXPECT_EQ(machine.text(9, 6, 8), " Alpha  ");
  EXPECT_EQ(machine.text(10, 6, 8),
            "\x07"
            "Beta   ");
}

TEST_F(PulldownTest, TheChosenItemFlashesAndStaysLitWhileTheBoxIsKept) {
  menu.CLOSEBOX = 0;
  machine.type("fo");
  const auto before = machine.clock_milliseconds;
  EXPECT_EQ(choose(), std::pair(1, 1));
  EXPECT_EQ(machine.clock_milliseconds, before);  // FLASHON 0: no flash
  EXPECT_EQ(machine.attribute(5, 6), lit);

  menu.FLASHON = 1;
  machine.type("fa");
  const auto start_tick = machine::ticks_of(machine.clock_milliseconds);
  EXPECT_EQ(choose(), std::pair(1, 5));
  EXPECT_EQ(machine::ticks_of(machine.clock_milliseconds), start_tick + 6);  // six phases
  EXPECT_EQ(machine.attribute(9, 6), lit);
  EXPECT_EQ(machine.text(9, 6, 8),
            "\x07"
            "Alpha  ");
  EXPECT_EQ(machine.character(4, 5), 0xDA);  // the box stays up
}

TEST_F(PulldownTest, SeparatorRowsAndEscapeGiveNoItem) {
  machine.press(3, 6).move(7, 8).release(7, 8);
  EXPECT_EQ(choose(), std::pair(1, 0));
  machine.type("f").key(keys::escape).key(keys::escape);
  EXPECT_EQ(choose(), std::pair(0, 0));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(PulldownTest, OnlyTheOpenMenusLettersCountAndTheBarLetterIsItsOwnPosition) {
  // NOTE's hot letter is its O; inside NOTE only its item's N counts.
  machine.type("n").type("o").type("f").type("n");
  EXPECT_EQ(choose(), std::pair(3, 1));
  EXPECT_EQ(clicks(), 2);
}

TEST_F(PulldownTest, AKeyReadWithAReleaseThatClosesTheMenuIsKept) {
  // Both a click far off the menu and an "o" are waiting when the engine first polls.
  machine.press(3, 6).release(20, 20).type("o");
  for (int event = 0; event < 3; ++event) machine.idle(std::nullopt);
  machine.type("n");
  EXPECT_EQ(choose(), std::pair(3, 1));  // the "o" opened NOTE
  EXPECT_EQ(clicks(), 1);
}

TEST_F(PulldownTest, FirstMenuIsBroughtIntoRange) {
  for (const auto& [first, entry] : {std::pair(0, 3), std::pair(9, 1), std::pair(-5, 3)}) {
    menu.FIRSTMENU = static_cast<std::int16_t>(first);
    machine.key(keys::enter).key(keys::enter);
    EXPECT_EQ(choose().first, entry) << first;
  }
}

TEST_F(PulldownTest, SoundOffMakesRefusedActionsSilent) {
  menu.SOUNDON = 0;
  machine.type("xyz").click(20, 20).key(keys::escape);
  EXPECT_EQ(choose(), std::pair(0, 0));
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(PulldownTest, WithMouseOffTheEngineMakesNoMouseRequest) {
  menu.MOUSEON = 0;
  machine.click(3, 6).press(3, 12).key(keys::escape);  // the button stays down
  EXPECT_EQ(choose(), std::pair(0, 0));
  EXPECT_TRUE(machine.tones.empty());
  EXPECT_FALSE(machine.mouse.pointer_shown());  // as the driver started: hidden
  std::int16_t function = 6, releases = 0, c = 0, d = 0;
  machine.mouse.call(function, releases, c, d);
  EXPECT_EQ(releases, 1);
}

TEST_F(PulldownTest, WithTheMouseOnItReturnsWithThePointerShownAndTheCountersEmpty) {
  std::int16_t function = 0, b = 0, c = 0, d = 0;
  machine.mouse.call(function, b, c, d);
  function = 1;
  machine.mouse.call(function, b, c, d);
  machine.click(3, 30).click(3, 6).press(5, 8, 1).release(5, 8, 1).key(keys::enter);
  EXPECT_EQ(choose(), std::pair(1, 1));
  EXPECT_TRUE(machine.mouse.pointer_shown());
  for (std::int16_t button : {0, 1}) {
    function = 6;
    b = button;
    machine.mouse.call(function, b, c, d);
    EXPECT_EQ(b, 0) << button;
  }
}

TEST_F(PulldownTest, BackgroundsAboveSevenKeepOrDropTheirBrightBitStepByStep) {
  menu.BACK = 9;
  menu.SELBACK = 10;
  // Bar hot letter: plain letters, then the highlight over them; Down twice past the
  // separator rewrites each item left in the full BACK, not BACK AND 7.
  machine.type("f").key(keys::down).key(keys::down);
  show_until_script_ends();
  EXPECT_EQ(machine.attribute(3, 5), 0xAE);   // highlight in SELBACK x 16 + SELFORE
  EXPECT_EQ(machine.attribute(3, 6), 0xAE);   // FILE's F under the highlight
  EXPECT_EQ(machine.attribute(3, 11), 0x91);  // EDIT's E plain
  EXPECT_EQ(machine.attribute(4, 5), 0x91);   // the frame
  EXPECT_EQ(machine.attribute(5, 6), 0x91);   // item 1 left behind
  EXPECT_EQ(machine.attribute(5, 7), 0x94);
  EXPECT_EQ(machine.attribute(6, 6), 0x98);  // the disabled item left behind
  EXPECT_EQ(machine.attribute(8, 6), 0x2E);  // lit in (SELBACK AND 7) x 16 + SELFORE
  EXPECT_EQ(machine.attribute(8, 7), 0xA4);
  EXPECT_EQ(machine.attribute(9, 6), 0x11);  // as the box drew it: BACK AND 7
  EXPECT_EQ(machine.attribute(9, 7), 0x94);

  // A press opens the box after the highlight, so the F is plain; pressing the open
  // menu's own entry again unhighlights item 1 in the full BACK.
  machine.click(3, 6).press(3, 6);
  show_until_script_ends();
  EXPECT_EQ(machine.attribute(3, 6), 0xA9);  // SELBACK x 16 + BACK
  EXPECT_EQ(machine.attribute(5, 6), 0x91);
  EXPECT_EQ(machine.attribute(5, 7), 0x94);
  EXPECT_EQ(machine.attribute(6, 6), 0x18);

  testing::RecordingMachine watched;
  console::Console watched_console{watched};
  screen::Toolkit watched_toolkit{watched};
  MenuEngine watched_engine{watched_toolkit, watched_console};
  menu.FLASHON = 1;
  menu.CLOSEBOX = 0;
  watched.type("fc");
  PULLDOWN(watched_engine, menu);
  std::vector<int> flashed;  // the item's attribute at each timed wait: the flash's ticks
  for (const auto& moment : watched.shown) {
    if (moment.timed) flashed.push_back(testing::attribute_at(moment.screen, 8, 6));
  }
  EXPECT_EQ(flashed, (std::vector<int>{0x2E, 0x11, 0x2E, 0x11, 0x2E, 0x11}));
  EXPECT_EQ(watched.attribute(8, 6), 0x2E);
}

TEST_F(PulldownTest, AMonochromeAdapterWithoutRetraceGetsNoShadow) {
  machine.adapter = 0;
  machine.type("f");
  show_until_script_ends();
  EXPECT_EQ(machine.attribute(12, 16), 0x07);
}

TEST_F(PulldownTest, TablesAndPositionsBeyondTheirBoundsAreHarmless) {
  menu.BARROW = 25;
  menu.BARCOL = 70;
  menu.ITEMCOUNT.set(1, 30);  // far more items than the tables hold
  menu.MENUWIDTH.set(1, 40);
  menu.BARHOT.set(2, 9);  // beyond its word
  menu.BARTEXT = " FILE EDIT NOTE NO-SPACE-AFTER";
  machine.key(keys::enter).key(keys::up).key(keys::down).key(keys::down).type("e");
  machine.click(25, 80).click(25, 72).key(keys::enter);
  const auto choice = choose();
  EXPECT_EQ(choice.first, 1);
  EXPECT_EQ(machine.text(25, 70, 11), " FILE EDIT ");
}

}  // namespace
}  // namespace blotbook::menu
