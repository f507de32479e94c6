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
};

// The system's message for a failure ("Disk full", "Path not found", ...): the one
// mapping of disk failures to messages.
const char* message_of(DiskError error);

// broken_link: a symbolic link that names nothing it can reach (dangling, or a loop).
enum class EntryKind { missing, file, directory, broken_link, other };

enum class OpenMode {
  read,            // an existing file, for reading
  read_or_create,  // for reading, created empty when missing
  update,          // for reading and writing, created empty when missing
  replace,         // for writing, created or emptied
  append,          // for writing at its end, created when missing
  write,           // an existing file or device (a FIFO, /dev/stdout) for writing as it is
};

// The file operations of the machine, on host paths. Every file that either program
// reads or writes goes through one of these; files are open handles that the disk owns.
// New files are created readable and writable by their owner only.
class Disk {
 public:
  struct Opened {
    int handle = -1;
    bool created = false;
    DiskError error = DiskError::none;
  };
  struct Beside {
    int handle = -1;
    std::filesystem::path path;        // the temporary name
    std::filesystem::path final_path;  // through a symbolic link, the file it names
    DiskError error = DiskError::none;
  };

  virtual ~Disk() = default;

  virtual Opened open(const std::filesystem::path& path, OpenMode mode) = 0;
  // A new file for writing under a temporary name beside the one it is to become: created
  // exclusively, never under a name that exists; private to its owner, or with the mode of
  // the file it is to replace; beside the file that a symbolic link there names.
  virtual Beside create_beside(const std::filesystem::path& final_path) = 0;
  virtual void close(int handle) = 0;
  // Reads up to size bytes at an offset; got is fewer only at the end of the file.
  virtual DiskError read_at(int handle, std::uint64_t offset, char* data, std::size_t size,
                            std::size_t& got) = 0;
  // Writes all bytes at an offset; on failure some of them may have reached the file.
  virtual DiskError write_at(int handle, std::uint64_t offset, std::string_view bytes) = 0;
  // Writes all bytes at the end (also to a device or a FIFO).
  virtual DiskError append(int handle, std::string_view bytes) = 0;
  virtual DiskError size(int handle, std::uint64_t& length) = 0;
  virtual DiskError truncate(int handle, std::uint64_t length) = 0;
  // The file's data reaches the disk.
  virtual DiskError sync(int handle) = 0;
  // The file's data starts on its way to the disk, so that a later sync has less to wait
  // for; only a hint.
  virtual void start_sync(int handle) = 0;
  // An exclusive lock on the file (shared for a file open only for reading), held until
  // the handle closes. Never waits: in_use when another handle holds a lock.
  virtual DiskError lock(int handle) = 0;
  // The directory's entries reach the disk (after a file was created or renamed in it).
  virtual DiskError sync_directory(const std::filesystem::path& directory) = 0;
  virtual DiskError remove(const std::filesystem::path& path) = 0;
  // Never replaces: exists when the new name is taken.
  virtual DiskError rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Renames over a file of the new name, which never goes missing meanwhile.
  virtual DiskError replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual EntryKind kind(const std::filesystem::path& path) = 0;
  // The entry of a directory whose name is this one whatever its case; the exact name wins.
  virtual std::optional<std::string> find(const std::filesystem::path& directory,
                                          std::string_view name) = 0;
};

}  // namespace blotbook::machine
