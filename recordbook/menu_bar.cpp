/*
 * Turns the menu definitions into the parameter block that the PULLDOWN engine reads, and hands
 * back the menu and item numbers the engine leaves in it. The constructor fills the tables and
 * settles mouse and colours; choose() then sets the scalar parameters afresh and runs the engine
 * between a driver reset and the hiding of the pointer. Both share parameters_, so the tables must
 * be built before the first choice.
 */
#include "recordbook/menu_bar.h"

#include <string>

#include "screen/primitives.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

constexpr const char* bar_text =
    "    CASE-MANAGEMENT    LISTINGS    SEARCH     UTILITIES     EXIT                ";

// Found anywhere in the command line, also inside a longer word, in either case.
bool has_option(std::string_view command_line, std::string_view option) {
  // Only the command line is raised, so the option itself must be passed in capitals.
  return text::upper(command_line).find(option) != std::string::npos;
}

void mouse_request(screen::Toolkit& toolkit, std::int16_t function, std::int16_t b, std::int16_t c,
                   std::int16_t d, std::int16_t enabled) {
  screen::MOUSECALL(toolkit, function, b, c, d, enabled);
}

}  // namespace

MenuBar::MenuBar(menu::MenuEngine& engine, std::string_view command_line, int colour_flag)
    : engine_(engine) {
  build_tables();
  const bool colour = colour_flag != 0 && !has_option(command_line, "BW");
  if (has_option(command_line, "IM")) {
    mouse_enable_ = 0;
    // Told here and not in choose(), so that reports are already off before the first menu is
    // drawn.
    engine_.toolkit.machine.report_mouse(false);
  }
  // Any non-zero colour flag means a colour display: magenta behind the first menu.
  engine_.console.colours(7, colour ? 5 : 0);
}

void MenuBar::build_tables() {
  using menu::ItemTable;
  using menu::Table;
  parameters_.BARHOT = Table<std::int16_t>(5);
  parameters_.ITEMCOUNT = Table<std::int16_t>(5);
  parameters_.MENUWIDTH = Table<std::int16_t>(17);
  // Five menus of up to five rows, separators included; a longer menu needs larger bounds here.
  parameters_.ITEMTEXT = ItemTable<std::string>(5, 5);
  parameters_.ITEMHOT = ItemTable<std::int16_t>(5, 5);
  parameters_.ITEMON = ItemTable<std::int16_t>(5, 5);
  parameters_.ITEMMARK = ItemTable<std::int16_t>(5, 5);
  int menu = 0;
  for (const Menu& definition : menus()) {
    ++menu;
    parameters_.BARHOT.set(menu, 1);
    parameters_.ITEMCOUNT.set(menu, static_cast<std::int16_t>(definition.items.size()));
    parameters_.MENUWIDTH.set(menu, definition.width);
    // Separators take a number too: Delete A Case, after the separator at 4, is item 5.
    int item = 0;
    for (const MenuItem& entry : definition.items) {
      ++item;
      parameters_.ITEMTEXT.set(menu, item, entry.text);
      parameters_.ITEMHOT.set(menu, item, entry.hot);
      parameters_.ITEMON.set(menu, item, 1);
      parameters_.ITEMMARK.set(menu, item, 0);
    }
  }
}

MenuChoice MenuBar::choose() {
  parameters_.BARTEXT = bar_text;
  parameters_.BARROW = 1;
  parameters_.BARCOL = 1;
  parameters_.FORE = 0;
  parameters_.BACK = 7;
  parameters_.HOTFORE = 15;
  parameters_.SELFORE = 7;
  parameters_.SELBACK = 0;
  parameters_.DIMFORE = 8;
  parameters_.CLOSEBOX = 1;
  parameters_.FIRSTMENU = 1;
  parameters_.SOUNDON = 1;
  parameters_.FLASHON = 1;
  parameters_.MOUSEON = mouse_enable_;

  screen::Toolkit& toolkit = engine_.toolkit;
  // Function 0 resets the driver, forgetting old button events and nested hides, so it must come
  // before function 1 shows the pointer.
  mouse_request(toolkit, 0, 0, 0, 0, 1);
  mouse_request(toolkit, 1, 0, 0, 0, 1);
  // A bright white diamond on the cell's own background.
  mouse_request(toolkit, 10, 0, 0x7000, 0x0F04, mouse_enable_);
  menu::PULLDOWN(engine_, parameters_);
  mouse_request(toolkit, 2, 0, 0, 0, 1);
  return {parameters_.MENUCHOICE, parameters_.ITEMCHOICE};
}

}  // namespace blotbook::recordbook
