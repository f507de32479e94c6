#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

#include "machine/host_files.h"
#include "records/database_probe.h"

namespace blotbook::settings {

// One connect to the department database at `uri`: what it showed. `show_waiting` says that
// the wait goes on (true) or is over (false). Throws machine::FatalError when it cannot be
// made, machine::Interrupted when a signal ends it.
using DatabaseTrial = std::function<records::DatabaseProbe(
    std::string_view uri, const std::function<void(bool)>& show_waiting)>;

// blotbook --setup: asks on plain standard input and output for the installation
// settings (colour flag, owner's last and first name, data path, installation date,
// today's date offered), and writes BLOTBOOK.DEF in the current directory, the reserved
// item as 0. An existing file is written over only when the answer is yes. A refused
// answer gets its reason and the question again. The written file is read back with the
// settings reader before it is called done. Every line it writes shows its controls as
// escapes, as standard error does. A department database's URI as the data path is tried
// once through `try_database`, when given, and what it showed is said; the file is written
// whatever it showed, the administrator perhaps not done yet. Returns the exit status: 0
// when written, 1 when nothing was written (declined, input ended, or the file could not be
// written), 128 + the signal when one ended the try.
int run_setup(std::istream& in, std::ostream& out, const machine::HostFiles& files,
              std::string_view today, const DatabaseTrial& try_database = {});

}  // namespace blotbook::settings
