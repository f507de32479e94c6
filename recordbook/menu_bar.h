#pragma once

#include <cstdint>
#include <string_view>

#include "menu/pulldown.h"
#include "recordbook/menu_items.h"

namespace blotbook::recordbook {

// BLOTBOOK's menu bar on the PULLDOWN engine: the menus' tables, built once from their
// items, and the command-line options.
class MenuBar {
 public:
  // First use: builds the tables, reads "IM" (no mouse) and "BW" (colour flag 0) anywhere
  // in the command line in either case, and selects the colours of the first menu.
  MenuBar(menu::MenuEngine& engine, std::string_view command_line, int colour_flag);

  // Every call: prepares the mouse, shows the bar from CASE-MANAGEMENT and lets the user
  // choose.
  MenuChoice choose();

  bool mouse_enabled() const { return mouse_enable_ != 0; }

 private:
  void build_tables();

  menu::MenuEngine& engine_;
  menu::PulldownParameters parameters_;
  std::int16_t mouse_enable_ = 1;
};

}  // namespace blotbook::recordbook
