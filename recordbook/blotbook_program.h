#pragma once

#include <string_view>

#include "machine/machine.h"
#include "recordbook/session.h"

namespace blotbook::recordbook {

// Runs BLOTBOOK on a machine: start-up, then the menu loop until Quit, and returns 0.
// The fatal error stop writes its message on the screen once the data file is closed and
// then passes on to the caller as the FatalError; so do Interrupted and
// ScriptExhausted, the data file closed on the way. A data path that is a database's URI
// has its years readied at start-up by `database_years`.
int run_blotbook(machine::Machine& machine, std::string_view command_line,
                 const DatabaseYears& database_years = {});

}  // namespace blotbook::recordbook
