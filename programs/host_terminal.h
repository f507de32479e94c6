#pragma once

#include <functional>
#include <string_view>

#include "machine/machine.h"

namespace blotbook::programs {

// Runs a program on the terminal with this host's devices: its disk and clock, the
// printer port of BLOTBOOK_PRINTER, the user's shell, the speaker of BLOTBOOK_SOUND and
// the drives of BLOTBOOK_DRIVE_X. Gives back the program's exit status (run_in_terminal).
int run_on_host_terminal(std::string_view program_name,
                         const std::function<int(machine::Machine&)>& program);

}  // namespace blotbook::programs
