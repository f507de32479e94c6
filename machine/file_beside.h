#pragma once

#include <filesystem>

#include "machine/disk.h"

namespace blotbook::machine {

// A file written under a temporary name beside the one it is to become, then put in place
// whole: synced, renamed to the final name, and the directory synced, so that the final
// name never shows it half written. The temporary file is the disk's create_beside: new,
// and private or with the mode of the file it replaces. It is removed on every way out
// that does not put it in place. Failures are returned, for each program to word.
class FileBeside {
 public:
  enum class Placing { replace, never_replace };

  FileBeside(Disk& disk, const std::filesystem::path& final_path);
  // Under a name of its own the user may know (BLOTBOOK.DEF.new): made new as OpenMode::make
  // makes a file, private, a leftover of the user's own replaced and anything else refused.
  FileBeside(Disk& disk, const std::filesystem::path& final_path,
             const std::filesystem::path& temporary_path);
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // Why the temporary file could not be made; none when it was.
  DiskResult error() const { return made_.error; }
  // The temporary file, open for writing until it is put in place.
  int handle() const { return made_.handle; }
  const std::filesystem::path& path() const { return made_.path; }
  // Through a symbolic link, the file the link names.
  const std::filesystem::path& final_path() const { return made_.final_path; }

  // Takes the final name, replacing a file of that name or, for never_replace, refusing
  // one that appeared meanwhile (exists).
  DiskResult put_in_place(Placing placing);

 private:
  Disk* disk_;
  Disk::Beside made_;
};

}  // namespace blotbook::machine
