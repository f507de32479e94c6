#pragma once

#include <string_view>
#include <vector>

#include "machine/machine.h"
#include "machine/outside_wait.h"

namespace blotbook::recordbook {

// The note on the last row while blotbook waits on the department database.
inline constexpr std::string_view database_waiting_note =
    "WAITING FOR THE DEPARTMENT DATABASE -- CTRL-C ENDS THE PROGRAM";

// How blotbook waits on the department database on `machine`: whenever one of
// `descriptors` (the terminal's signal wake-up, its keys) is readable, the machine looks at
// its input without sleeping, which ends the program on a terminating signal or Ctrl-C and
// keeps other keys for later; and while a wait lasts, the last row shows the note, the row
// as it was once the wait ends.
machine::OutsideWait database_wait(machine::Machine& machine, std::vector<int> descriptors);

}  // namespace blotbook::recordbook
