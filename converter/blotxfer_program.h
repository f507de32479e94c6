#pragma once

#include "machine/machine.h"

namespace blotbook::converter {

// Runs BLOTXFER on a machine, from its opening banner to its closing one, and returns 0.
// The fatal error stop writes its message on the screen and passes on as the FatalError.
int run_blotxfer(machine::Machine& machine);

}  // namespace blotbook::converter
