#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/host_files.h"

namespace blotbook::converter {

// The batch file that puts the converted file in place of the old one, and the command
// line that deletes it once it ran.
struct BatchFile {
  std::string name;
  std::vector<std::string> lines;
  std::string delete_line;
};

// DELETEIT.BAT deletes the old file; RENAMEIT.BAT keeps it as .OLD. Either way the
// temporary converted file becomes the .DAT file.
BatchFile batch_file(bool delete_old_file, std::string_view old_file,
                     std::string_view temporary_file);

// Writes the batch file as a new file in the current directory, each line ended by CR LF,
// and keeps it open to be run from what was written: one left by an interrupted run is
// replaced, and a name another user holds stops the program.
machine::DiskFile write_batch_file(const machine::HostFiles& files, const BatchFile& batch);

}  // namespace blotbook::converter
