#pragma once

#include <string_view>

#include "recordbook/session.h"
#include "screen/toolkit.h"

namespace blotbook::recordbook {

// From the first menu to Quit: the menu set-up once, then menu, dispatch and the return
// to the menu after every operation.
void run_main_loop(Session& session, screen::Toolkit& toolkit, std::string_view command_line);

}  // namespace blotbook::recordbook
