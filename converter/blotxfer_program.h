#pragma once

#include "machine/machine.h"

namespace blotbook::converter {

// Runs BLOTXFER on a machine, from its opening banner to its closing one. Returns the
// exit status: 0 at its normal end, 1 after the fatal error stop (message on screen).
int run_blotxfer(machine::Machine& machine);

}  // namespace blotbook::converter
