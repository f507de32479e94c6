#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "machine/disk.h"

namespace blotbook::testing {

// A disk in memory for the tests, rooted at "/". It counts its operations, can make the
// Nth of them, or every one of a kind, fail as a chosen fault, and logs its syncs. Its
// failures carry the error number a POSIX host gives for each (ENOSPC for a full disk).
class MemoryDisk : public machine::Disk {
 public:
  enum class Operation {
    open,
    create_beside,
    read,
    write,
    append,
    size,
    truncate,
    sync,
    lock,
    sync_directory,
    remove,
    rename,
    replace
  };
  // A short write puts half the bytes on the disk and then finds it full.
  enum class Fault { no_room, io_error, permission_denied, short_write };

  MemoryDisk();

  // The operation counted as number n (from 1) fails.
  void fail_at(std::int64_t n, Fault fault) { fail_at_[n] = fault; }
  // Every operation of the kind fails.
  void fail_every(Operation operation, Fault fault) { fail_every_[operation] = fault; }
  void stop_failing();
  // Operations counted so far (every one but the lookups, close and start_sync).
  std::int64_t operations() const { return operations_; }
  // How many faults were made.
  std::int64_t faults() const { return faults_; }

  // Each sync as "sync PATH" or "sync directory PATH", in order; also appended to the
  // journal, when one is given, beside the entries of others (a machine's frames).
  std::vector<std::string> syncs;
  std::vector<std::string>* journal = nullptr;

  // Contents for a test: directories are made with their parents.
  void add_directory(const std::filesystem::path& path);
  void add_file(const std::filesystem::path& path, std::string bytes);
  // The bytes of a file, none when there is no file of that path.
  std::optional<std::string> file(const std::filesystem::path& path) const;
  // The names in a directory, sorted.
  std::vector<std::string> names(const std::filesystem::path& directory) const;
  // Open handles still held (a test's check that every file was closed).
  int open_handles() const;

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
  void start_sync(int) override {}  // memory has nothing to write out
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
  struct Node {
    machine::EntryKind kind = machine::EntryKind::file;
    std::string data;
    std::set<int> exclusive_holders;
    std::set<int> shared_holders;
  };
  struct Handle {
    std::shared_ptr<Node> node;
    std::string path;
    bool writable = false;
  };

  static std::string key_of(const std::filesystem::path& path);
  // Counts an operation; the fault it is to meet, if any.
  std::optional<Fault> fault_for(Operation operation);
  static machine::DiskResult error_of(Fault fault);
  Handle& handle_at(int handle);
  // The handle that now holds the file.
  int hold(Handle file);
  // Renames, over a file of the new name only where `over` says so.
  machine::DiskResult move(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool over);
  // Writes bytes into a file's data at an offset, or half of them for a short write.
  machine::DiskResult put(Handle& file, std::uint64_t offset, std::string_view bytes,
                          std::optional<Fault> fault);
  void log_sync(std::string entry);

  std::map<std::string, std::shared_ptr<Node>> nodes_;
  std::vector<std::optional<Handle>> handles_;
  std::map<std::int64_t, Fault> fail_at_;
  std::map<Operation, Fault> fail_every_;
  std::int64_t operations_ = 0;
  std::int64_t faults_ = 0;
  std::int64_t files_beside_ = 0;  // numbers the temporary names
};

}  // namespace blotbook::testing
