#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "machine/disk.h"

namespace blotbook::machine {

// Stops the program with the failure's message and the file's host path; in_use throws
// FileInUse.
[[noreturn]] void stop_with(DiskError error, const std::filesystem::path& path);

// One open file of a disk, closed when it goes. Every failure stops the program
// (FatalError with the system's message and the host path).
class DiskFile {
 public:
  DiskFile(Disk& disk, const std::filesystem::path& path, OpenMode mode);
  // Takes over what the disk's open gave; a failure stops the program.
  DiskFile(Disk& disk, std::filesystem::path path, const Disk::Opened& opened);
  ~DiskFile();
  DiskFile(DiskFile&& other) noexcept;
  DiskFile& operator=(DiskFile&&) = delete;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Whether opening it made it.
  bool created() const { return created_; }

  std::uint64_t size() const;
  // Reads up to size bytes at an offset; fewer only at the end of the file.
  std::size_t read_at(std::uint64_t offset, char* data, std::size_t size) const;
  void write_at(std::uint64_t offset, std::string_view bytes);
  void append(std::string_view bytes);
  void truncate(std::uint64_t length);
  void sync();
  // Takes the file's lock; false when another program holds it.
  bool lock();
  // Syncs the directory that holds the file (after it was created or renamed).
  void sync_directory();
  // The whole file.
  std::string contents() const;

 private:
  void check(DiskError error) const;

  Disk* disk_;
  std::filesystem::path path_;
  int handle_ = -1;
  bool created_ = false;
};

}  // namespace blotbook::machine
