#pragma once

#include <iosfwd>
#include <string_view>

#include "machine/host_files.h"

namespace blotbook::settings {

// blotbook --setup: asks on plain standard input and output for the installation
// settings (colour flag, owner's last and first name, data path, installation date,
// today's date offered), and writes BLOTBOOK.DEF in the current directory, the reserved
// item as 0. An existing file is written over only when the answer is yes. A refused
// answer gets its reason and the question again. The written file is read back with the
// settings reader before it is called done. Every line it writes shows its controls as
// escapes, as standard error does. Returns the exit status: 0 when written,
// 1 when nothing was written (declined, input ended, or the file could not be written).
int run_setup(std::istream& in, std::ostream& out, const machine::HostFiles& files,
              std::string_view today);

}  // namespace blotbook::settings
