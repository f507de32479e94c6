#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "machine/disk.h"
#include "machine/disk_file.h"

namespace blotbook::machine {

// DOS file names on the Unix host. "\" and "/" both separate directories; a drive
// letter X: is the directory BLOTBOOK_DRIVE_X names, and a drive without one does not
// exist; a name without a drive is relative to the current directory. Existing files
// and directories are found whatever the case of their names; new files get the name
// as given. ".." at a drive's root stays there, as on DOS. Every lookup and file goes
// through the disk.
class HostFiles {
 public:
  using Drives = std::map<char, std::filesystem::path>;  // upper-case letter -> host directory

  HostFiles(Disk& disk, std::filesystem::path current_directory, Drives drives = {})
      : disk_(&disk),
        current_directory_(std::move(current_directory)),
        drives_(std::move(drives)) {}

  Disk& disk() const { return *disk_; }
  const std::filesystem::path& current_directory() const { return current_directory_; }

  // The host path of a DOS name. Throws FatalError("Path not found") when its drive or
  // directory does not exist.
  std::filesystem::path resolve(std::string_view dos_name) const;

  // Whether a DOS name names an existing regular file.
  bool exists(std::string_view dos_name) const;

  // Whether a DOS name's drive and directory exist (a file there could be created).
  bool directory_exists(std::string_view dos_name) const;

  // Opens the file of a DOS name; failures stop the program with the host path.
  DiskFile open(std::string_view dos_name, OpenMode mode) const;

 private:
  Disk* disk_;
  std::filesystem::path current_directory_;
  Drives drives_;
};

// Whether characters can stand in a DOS file name: no separator, dot, colon, wildcard,
// quote, < > |, blank or control character.
bool fits_dos_name(std::string_view characters);

}  // namespace blotbook::machine
