#pragma once

#include "recordbook/session.h"
#include "screen/toolkit.h"

namespace blotbook::recordbook {

// F1 at the menu: a window over the menu with the keys and mouse actions of the menu,
// the data folder, the working year's file, where printed listings go and the version.
// It stays until a key is pressed and then gives back the screen under it as it was.
void show_help(Session& session, screen::Toolkit& toolkit, bool mouse_enabled);

}  // namespace blotbook::recordbook
