#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Quit *BLOTBOOK*: the data file closed, the farewell banner and the leaving screen, each
// for one pause. The dispatch has sounded the bell and ends the program afterwards.
void quit(Session& session);

}  // namespace blotbook::recordbook
