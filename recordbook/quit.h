#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Quit *BLOTBOOK*: the farewell banner and the leaving screen, each for one pause. The
// year is closed already (no store outlives the operation that opened it); the dispatch
// has sounded the bell and ends the program afterwards.
void quit(Session& session);

}  // namespace blotbook::recordbook
