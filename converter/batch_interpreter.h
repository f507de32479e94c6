#pragma once

#include <string_view>

#include "console/console.h"
#include "machine/disk_file.h"
#include "machine/host_files.h"

namespace blotbook::converter {

// Our own command interpreter for the utility's batch files, in place of the system's:
// it runs one command line as the shell given it would, and knows exactly the commands
// those files use. NAME runs NAME.BAT of the current directory (any case) as
// run_batch_file does; ECHO OFF stops the echo of the lines that follow; DEL deletes one file;
// RENAME (or REN) with a target of *.EXT gives a file that extension, keeping its base name and
// directory. Names are taken literally, never as wildcards, and nothing reaches a host
// shell. What the shell would say ("File not found", "Duplicate file name or file not
// found", ...) is written through the console. Returns whether it reported a failure.
bool run_command(console::Console& console, const machine::HostFiles& files,
                 std::string_view command_line);

// Runs an open batch file line by line, from what it holds, never reopening its name: the
// lines stop at the first that fails, and the file and that line are named after the
// failure. Returns whether one failed.
bool run_batch_file(console::Console& console, const machine::HostFiles& files,
                    const machine::DiskFile& batch);

}  // namespace blotbook::converter
