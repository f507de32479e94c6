#pragma once

#include "recordbook/menu_items.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// Runs the operation of a menu choice. A choice of no operation ((0, 0) after Esc, (m, 0)
// or a separator) runs nothing and sounds nothing. False once the program is to end.
bool dispatch(Session& session, MenuChoice choice);

}  // namespace blotbook::recordbook
