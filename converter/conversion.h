#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "machine/disk_file.h"
#include "machine/host_files.h"

namespace blotbook::converter {

// The DOS names of the files one conversion touches.
struct ConversionNames {
  std::string_view old_file;        // read, created empty when missing
  std::string_view temporary_file;  // the converted records
  std::string_view new_file;        // the .DAT the temporary file becomes, maybe already there
};

// One conversion's files, opened and locked from before it starts until this goes, so
// that no other program uses them while they are converted and the batch lines run.
// Every name is checked before anything changes ("Path not found"); a missing old file
// is created empty; the temporary file is emptied once it is locked. Throws FileInUse
// when another program holds one of them.
class Conversion {
 public:
  Conversion(const machine::HostFiles& files, const ConversionNames& names);

  // Converts every whole record of the old file into the temporary file, old record n
  // becoming new record n, syncs it to the disk and returns how many were converted.
  // The old file is only read. A failure stops the program (a full disk with "Disk
  // full") and removes the temporary file, so no part of a conversion is left.
  std::uintmax_t convert();

 private:
  struct Paths {
    std::filesystem::path old_file, temporary_file, new_file;
  };
  static Paths resolve(const machine::HostFiles& files, const ConversionNames& names);
  void lock_all();
  std::uintmax_t convert_records();

  machine::Disk& disk_;
  Paths paths_;
  machine::DiskFile old_file_;
  machine::DiskFile temporary_file_;
  std::optional<machine::DiskFile> new_file_;
};

}  // namespace blotbook::converter
