#pragma once

#include <cstdint>
#include <string_view>

#include "menu/pulldown.h"

namespace blotbook::menu {

// What the user picked: the menu number (bar entry, from the left) and the item number.
struct MenuChoice {
  std::int16_t menu = 0;
  std::int16_t item = 0;
  bool operator==(const MenuChoice&) const = default;
};

// BLOTBOOK's menu bar: the five menus' tables, built once, and the command-line options.
class MenuBar {
 public:
  // First use: builds the tables, reads "IM" (no mouse) and "BW" (colour flag 0) anywhere
  // in the command line in either case, and selects the colours of the first menu.
  MenuBar(MenuEngine& engine, std::string_view command_line, int colour_flag);

  // Every call: prepares the mouse, shows the bar from CASE-MANAGEMENT and lets the user
  // choose.
  MenuChoice choose();

  bool mouse_enabled() const { return mouse_enable_ != 0; }

 private:
  void build_tables();

  MenuEngine& engine_;
  PulldownParameters parameters_;
  std::int16_t mouse_enable_ = 1;
};

}  // namespace blotbook::menu
