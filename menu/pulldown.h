#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/console.h"
#include "menu/table.h"
#include "screen/toolkit.h"

namespace blotbook::menu {

// The 23 parameters of PULLDOWN in their calling order; tables are indexed from 1.
struct PulldownParameters {
  std::string BARTEXT;               // the bar line: its words are the bar entries
  std::int16_t BARROW = 0;           // screen row of the bar
  std::int16_t BARCOL = 0;           // screen column at which BARTEXT starts
  std::int16_t FORE = 0;             // bar text and normal items
  std::int16_t BACK = 0;             // bar, boxes and normal items
  std::int16_t HOTFORE = 0;          // hot letters
  std::int16_t SELFORE = 0;          // highlighted bar entry and item
  std::int16_t SELBACK = 0;          // highlighted bar entry and item
  std::int16_t DIMFORE = 0;          // disabled items
  Table<std::int16_t> BARHOT;        // by bar entry: hot letter position in its word
  ItemTable<std::int16_t> ITEMHOT;   // hot letter position in the item text; 0 none
  Table<std::int16_t> MENUWIDTH;     // inside width of each menu's box
  Table<std::int16_t> ITEMCOUNT;     // items of each menu, separators included
  ItemTable<std::string> ITEMTEXT;   // item texts; "~n" is a separator of n line characters
  ItemTable<std::int16_t> ITEMON;    // 1 enabled, 0 disabled
  ItemTable<std::int16_t> ITEMMARK;  // > 0 marked; 1/-1 check items, 2/-2 radio items
  std::int16_t MOUSEON = 0;          // 0: keyboard only, no mouse request at all
  std::int16_t CLOSEBOX = 0;         // 1: remove the open box before returning
  std::int16_t FIRSTMENU = 0;        // bar entry highlighted at the start
  std::int16_t SOUNDON = 0;          // non-zero: refused actions click
  std::int16_t FLASHON = 0;          // 1: the chosen item flashes
  std::int16_t MENUCHOICE = 0;       // result: chosen menu, 0 none
  std::int16_t ITEMCHOICE = 0;       // result: chosen item, 0 none
};

// What the engine works through and keeps from one call to the next.
struct MenuEngine {
  MenuEngine(screen::Toolkit& toolkit, console::Console& console)
      : toolkit(toolkit), console(console) {}

  screen::Toolkit& toolkit;
  console::Console& console;
  std::int16_t current_item = 0;  // the item lit when the last call ended
  // Shown for F1 wherever the menu stands; the menu goes on as it was afterwards.
  std::function<void()> help;
};

// Shows the bar, lets the user choose by keyboard or mouse and returns the choice in
// MENUCHOICE and ITEMCHOICE, with ITEMMARK updated: (m, i) an item, (m, 0) a separator or
// an entry without items, (0, 0) Esc on the bar.
void PULLDOWN(MenuEngine& engine, PulldownParameters& parameters);

}  // namespace blotbook::menu
