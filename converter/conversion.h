#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "machine/disk_file.h"
#include "machine/host_files.h"

namespace blotbook::converter {

// The DOS names of the files one conversion touches.
struct ConversionNames {
  std::string_view old_file;        // read; it must exist
  std::string_view temporary_file;  // the converted records, a new file
  std::string_view new_file;  // the .DAT the temporary file becomes: free, unless the old file
  std::string_view old_file_kept_as;  // the .OLD the old file becomes; empty when it goes
};

// A conversion that could not finish, refused before anything was created, renamed or
// deleted; what() says why ("C:\ARREST89.DAT already exists").
class ConversionRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One conversion's files, opened and locked from before it starts until this goes, so
// that no other program uses them while they are converted and the batch lines run.
// Every name is checked before anything changes: a missing directory stops the program
// ("Path not found"); a missing old file, a taken .DAT or .OLD name, and a temporary file
// left by an earlier run (it may hold the only copy of a year: it is kept as it is) are
// refused. Throws FileInUse when another program holds the old or the temporary file.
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
    std::filesystem::path old_file, temporary_file, new_file, old_file_kept_as;
  };
  static Paths resolve(const machine::HostFiles& files, const ConversionNames& names);
  static machine::DiskFile open_old_file(machine::Disk& disk, const Paths& paths,
                                         const ConversionNames& names);
  static machine::DiskFile make_temporary_file(machine::Disk& disk, const Paths& paths,
                                               const ConversionNames& names);
  void lock_all();
  std::uintmax_t convert_records();

  machine::Disk& disk_;
  Paths paths_;
  machine::DiskFile old_file_;
  machine::DiskFile temporary_file_;
};

}  // namespace blotbook::converter
