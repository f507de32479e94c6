#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// The frame of an operation that picks entries of the working year one after another:
// opens the data file, runs handle_entry until it answers false (the officer's M), then
// closes the file.
void entry_after_entry(Session& session, bool (*handle_entry)(Session&));

}  // namespace blotbook::recordbook
