#pragma once

#include <cstdint>

#include "menu/menu_bar.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// An operation behind a menu entry; it returns when the user goes back to the menu.
using Operation = void (*)(Session&);

// One line of the dispatch table.
struct DispatchEntry {
  std::int16_t menu;
  std::int16_t item;
  Operation operation;
  bool bell = true;           // the console bell sounds once before the operation
  bool ends_program = false;  // the program ends when the operation returns
};

// Runs the operation of a menu choice. A choice the table does not hold ((0, 0) after
// Esc, (m, 0) for a separator) runs nothing and sounds nothing. False once the program
// is to end.
bool dispatch(Session& session, menu::MenuChoice choice);

}  // namespace blotbook::recordbook
