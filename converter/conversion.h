#pragma once

#include <cstdint>
#include <string_view>

#include "machine/host_files.h"

namespace blotbook::converter {

// Converts every whole record of the old file into the temporary converted file, old
// record n becoming new record n, and returns how many were converted. Both names are
// checked before anything changes ("Path not found"); a missing old file is created
// empty and yields no records; a temporary file left from an earlier attempt is emptied
// first. A full disk stops with "Disk full", the temporary file cut back to its last
// whole record. The old file is only read.
std::uintmax_t convert_file(const machine::HostFiles& files, std::string_view old_name,
                            std::string_view temporary_name);

}  // namespace blotbook::converter
