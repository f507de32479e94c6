#pragma once

#include <sys/types.h>

#include <vector>

#include "machine/disk.h"

namespace blotbook::host {

// The host's disk through POSIX calls. Handles are indexes into its own table of
// descriptors, so nothing else in the programs owns one. Locks are open file
// description locks, which also hold between two opens in one process and on NFS. An open
// or an append that waits on a FIFO or a device ends on a terminating signal with
// machine::Interrupted (terminating_signal.h).
class HostDisk : public machine::Disk {
 public:
  HostDisk() = default;
  ~HostDisk() override;
  HostDisk(const HostDisk&) = delete;
  HostDisk& operator=(const HostDisk&) = delete;

  Opened open(const std::filesystem::path& path, machine::OpenMode mode) override;
  Beside create_beside(const std::filesystem::path& final_path) override;
  void close(int handle) override;
  machine::DiskResult read_at(int handle, std::uint64_t offset, char* data, std::size_t size,
                              std::size_t& got) override;
  machine::DiskResult write_at(int handle, std::uint64_t offset, std::string_view bytes) override;
  machine::DiskResult append(int handle, std::string_view bytes) override;
  machine::DiskResult size(int handle, std::uint64_t& length) override;
  machine::DiskResult truncate(int handle, std::uint64_t length) override;
  machine::DiskResult sync(int handle) override;
  void start_sync(int handle) override;
  machine::DiskResult lock(int handle) override;
  machine::DiskResult sync_directory(const std::filesystem::path& directory) override;
  machine::DiskResult remove(const std::filesystem::path& path) override;
  machine::DiskResult rename(const std::filesystem::path& from,
                             const std::filesystem::path& to) override;
  machine::DiskResult replace(const std::filesystem::path& from,
                              const std::filesystem::path& to) override;
  machine::EntryKind kind(const std::filesystem::path& path) override;
  std::optional<std::string> find(const std::filesystem::path& directory,
                                  std::string_view name) override;

 private:
  struct Open {
    int descriptor = -1;
    bool writable = false;
  };
  // The handle that now holds the descriptor.
  int hold(Open file);

  std::vector<Open> open_;  // by handle; descriptor -1 for a free slot
};

// The host's disk of the process: the one owner of the programs' file descriptors.
machine::Disk& host_disk();

// The errno of a failed call as a disk failure.
machine::DiskResult disk_error_of(int error);

}  // namespace blotbook::host
