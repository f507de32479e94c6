#pragma once

#include <cstdint>
#include <variant>

#include "menu/menu_bar.h"
#include "recordbook/session.h"
#include "recordbook/working_year.h"

namespace blotbook::recordbook {

// An operation behind a menu entry; it returns when the user goes back to the menu.
using Operation = void (*)(Session&);

// One line of the dispatch table. An operation on the working year gets the year's store
// from the dispatch, open for as long as it runs; any other one runs on the session alone
// (and opens the year itself, if at all).
struct DispatchEntry {
  std::int16_t menu;
  std::int16_t item;
  std::variant<YearOperation, Operation> operation;
  bool bell = true;           // the console bell sounds once before the operation
  bool ends_program = false;  // the program ends when the operation returns
};

// Runs the operation of a menu choice. A choice the table does not hold ((0, 0) after
// Esc, (m, 0) for a separator) runs nothing and sounds nothing. False once the program
// is to end.
bool dispatch(Session& session, menu::MenuChoice choice);

}  // namespace blotbook::recordbook
