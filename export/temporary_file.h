#pragma once

#include <filesystem>
#include <optional>

#include "machine/disk.h"
#include "machine/file_beside.h"

namespace blotbook::exporter {

// An export's file beside the one it is to become (the disk's FileBeside), also removed
// when SIGINT, SIGTERM or SIGHUP ends the program. Failures throw ExportError.
class TemporaryFile {
 public:
  TemporaryFile(machine::Disk& disk, const std::filesystem::path& final_path);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return file_->path(); }
  const std::filesystem::path& final_path() const { return file_->final_path(); }
  // The disk's handle, until put_in_place.
  int handle() const { return file_->handle(); }

  void put_in_place(machine::FileBeside::Placing placing);

 private:
  std::optional<machine::FileBeside> file_;  // gone before the signal forgets its name
};

}  // namespace blotbook::exporter
