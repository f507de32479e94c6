#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "recordbook/session.h"
#include "recordbook/working_year.h"

namespace blotbook::recordbook {

// What the user picked: the menu number (bar entry, from the left) and the item number.
struct MenuChoice {
  std::int16_t menu = 0;
  std::int16_t item = 0;
  bool operator==(const MenuChoice&) const = default;
};

// An operation behind a menu item; it returns when the user goes back to the menu.
using Operation = void (*)(Session&);

// One item of a menu: its text and hot letter as the menu shows them, and what choosing
// it runs. An operation on the working year gets the year's store from the dispatch, open
// for as long as it runs; any other one runs on the session alone (and opens the year
// itself, if at all). A separator ("~" and its width) runs nothing.
struct MenuItem {
  const char* text;
  std::int16_t hot = 0;  // the hot letter's position in the text; 0 none
  std::variant<std::monostate, YearOperation, Operation> operation = {};
  bool bell = true;           // the console bell sounds once before the operation
  bool ends_program = false;  // the program ends when the operation returns
};

// A menu of the bar: the inside width of its box and its items from the top.
struct Menu {
  std::int16_t width;
  std::span<const MenuItem> items;
};

// BLOTBOOK's menus, from the left of the bar.
std::span<const Menu> menus();

// The item of a choice; nullptr for a choice no menu holds ((0, 0) after Esc, (m, 0)).
const MenuItem* chosen_item(MenuChoice choice);

}  // namespace blotbook::recordbook
