#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "machine/host_files.h"

namespace blotbook::exporter {

// Exit statuses of blotexport.
inline constexpr int exported = 0;
inline constexpr int failed = 1;  // an input or the output failed
inline constexpr int bad_arguments = 2;

// The whole program after --help and --version: exports the year files that the
// arguments name to standard output, a file or a database, with messages and warnings on
// `errors` (its progress line too when `errors_on_terminal`). Year files and output files
// go through the disk of `files`. Returns the exit status.
int run_blotexport(const std::vector<std::string>& arguments, const machine::HostFiles& files,
                   std::ostream& output, std::ostream& errors, bool errors_on_terminal);

}  // namespace blotbook::exporter
