#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace blotbook::machine {

// What can go wrong with a file operation, on any disk.
enum class DiskError {
  none,
  not_found,          // no such file
  path_not_found,     // no such drive or directory
  exists,             // the new name of a rename is taken
  no_room,            // disk or quota full, or the file-size limit reached
  io_error,           // the device failed
  permission_denied,  // read-only file or directory, or no permission
  in_use,             // another program holds the file's lock
  not_own,            // the file, or the symbolic link that names it, is another user's
  not_regular,        // a FIFO, a device, a link or a directory where a file is to be
  others_may_write,   // a file only the user is to have written, writable by group or others
};

// The system's message for a failure ("Disk full", "Path not found", ...): the one
// mapping of disk failures to messages.
const char* message_of(DiskError error);

// What a disk operation gives back: its DiskError, which it stands for wherever one is
// asked for, and the host's own error number behind it (errno), 0 where the host has none (a
// file refused for its owner, its kind or its mode).
class DiskResult {
 public:
  constexpr DiskResult(DiskError error = DiskError::none, int host_error = 0)
      : error_(error), host_error_(host_error) {}
  constexpr operator DiskError() const { return error_; }
  constexpr int host_error() const { return host_error_; }

 private:
  DiskError error_;
  int host_error_;
};

// A failure in the host's own words, as its tools say it ("No space left on device"), or
// in the system's (message_of) where the host has none.
std::string host_words_of(DiskResult result);

// broken_link: a symbolic link that names nothing it can reach (dangling, or a loop).
enum class EntryKind { missing, file, directory, broken_link, other };

// What a file is for says what may stand under its name. A file the programs keep (a year
// file, BLOTBOOK.DEF, the spool file) is the user's own regular file (or root's), reached
// through no symbolic link of another user; a new one is created as a made file is. A
// file made for a while (a batch file, a .TMP, BLOTBOOK.DEF.new) is always new: created
// exclusively, never through a symbolic link.
enum class OpenMode {
  read,              // a kept file, for reading
  read_private,      // as read, and refused where group or others may write it: a file
                     // whose contents are taken as the user's own doing (a database)
  update,            // a kept file, for reading and writing, created empty when missing
  append,            // a kept file, for writing at its end, created when missing
  append_or_device,  // as append, or a device or FIFO of the user's or root's (a printer)
  write,             // an existing device or FIFO (/dev/stdout) for writing as it is
  make,              // a made file, for reading and writing; a leftover of the user's own
                     // under its name is removed first
  make_new,          // as make, but a leftover is kept: exists
};

// The file operations of the machine, on host paths. Every file that either program
// reads or writes goes through one of these; files are open handles that the disk owns.
// New files are created readable and writable by their owner only.
class Disk {
 public:
  struct Opened {
    int handle = -1;
    bool created = false;
    DiskResult error;
  };
  struct Beside {
    int handle = -1;
    std::filesystem::path path;        // the temporary name
    std::filesystem::path final_path;  // through a symbolic link, the file it names
    DiskResult error;
  };

  virtual ~Disk() = default;

  virtual Opened open(const std::filesystem::path& path, OpenMode mode) = 0;
  // A new file for writing under a temporary name beside the one it is to become: created
  // exclusively, never under a name that exists; private to its owner, or with the mode of
  // the file it is to replace; beside the file that a symbolic link there names.
  virtual Beside create_beside(const std::filesystem::path& final_path) = 0;
  virtual void close(int handle) = 0;
  // Reads up to size bytes at an offset; got is fewer only at the end of the file.
  virtual DiskResult read_at(int handle, std::uint64_t offset, char* data, std::size_t size,
                             std::size_t& got) = 0;
  // Writes all bytes at an offset; on failure some of them may have reached the file.
  virtual DiskResult write_at(int handle, std::uint64_t offset, std::string_view bytes) = 0;
  // Writes all bytes at the end (also to a device or a FIFO).
  virtual DiskResult append(int handle, std::string_view bytes) = 0;
  virtual DiskResult size(int handle, std::uint64_t& length) = 0;
  virtual DiskResult truncate(int handle, std::uint64_t length) = 0;
  // The file's data reaches the disk.
  virtual DiskResult sync(int handle) = 0;
  // The file's data starts on its way to the disk, so that a later sync has less to wait
  // for; only a hint.
  virtual void start_sync(int handle) = 0;
  // An exclusive lock on the file (shared for a file open only for reading), held until
  // the handle closes. Never waits: in_use when another handle holds a lock.
  virtual DiskResult lock(int handle) = 0;
  // The directory's entries reach the disk (after a file was created or renamed in it).
  virtual DiskResult sync_directory(const std::filesystem::path& directory) = 0;
  virtual DiskResult remove(const std::filesystem::path& path) = 0;
  // Never replaces: exists when the new name is taken.
  virtual DiskResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Renames over a file of the new name, which never goes missing meanwhile.
  virtual DiskResult replace(const std::filesystem::path& from,
                             const std::filesystem::path& to) = 0;
  virtual EntryKind kind(const std::filesystem::path& path) = 0;
  // The entry of a directory whose name is this one whatever its case; the exact name wins.
  virtual std::optional<std::string> find(const std::filesystem::path& directory,
                                          std::string_view name) = 0;
};

}  // namespace blotbook::machine
