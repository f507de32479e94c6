/*
 * Carries out file operations through POSIX and Linux calls, turning errno into the disk's own
 * kinds of error while keeping the number beside them. An open or a create_beside puts its
 * descriptor into a table through hold and gives out the slot's index as the handle; later calls
 * look the descriptor up by that index until close frees the slot. The table has no lock of its
 * own. Whole-file replacement takes several calls in order: create_beside, append, sync, replace,
 * then sync_directory for the new name.
 */
#include "host/host_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "host/file_opening.h"
#include "host/terminating_signal.h"
#include "text/ascii_text.h"

namespace blotbook::host {
namespace {

// How a mode opens: its access, whether it creates a missing file, what it accepts.
struct Access {
  int flags = O_RDONLY;
  bool creates = false;
  Accepts accepts = Accepts::files;
};

// The make modes reach the fall-through value, but open hands them to make_file, which takes only
// the path and whether to keep a leftover.
Access access_of(machine::OpenMode mode) {
  switch (mode) {
    case machine::OpenMode::read:
      return {O_RDONLY, false, Accepts::files};
    case machine::OpenMode::read_private:
      return {O_RDONLY, false, Accepts::private_files};
    case machine::OpenMode::update:
      return {O_RDWR, true, Accepts::files};
    case machine::OpenMode::append:
      return {O_WRONLY | O_APPEND, true, Accepts::files};
    case machine::OpenMode::append_or_device:
      return {O_WRONLY | O_APPEND, true, Accepts::devices};
    // Neither creates nor passes O_TRUNC: a missing file is an error, and the bytes of an existing
    // one stay until written over.
    case machine::OpenMode::write:
      return {O_WRONLY, false, Accepts::devices_waited_for};
    case machine::OpenMode::make:
    case machine::OpenMode::make_new:
      break;
  }
  return {O_RDWR, true, Accepts::files};
}

// Several errnos share one kind, so the kind alone does not tell the cause. ENOENT becomes
// not_found even when a directory on the way is missing; a caller that can tell the two apart must
// set path_not_found itself, as create_beside does.
machine::DiskError kind_of(int error) {
  switch (error) {
    case 0:
      return machine::DiskError::none;
    case ENOENT:
      return machine::DiskError::not_found;
    case ENOTDIR:
      return machine::DiskError::path_not_found;
    case EEXIST:
    case ENOTEMPTY:
      return machine::DiskError::exists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case ENOLCK:
      return machine::DiskError::no_room;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return machine::DiskError::permission_denied;
    default:
      return machine::DiskError::io_error;
  }
}

// Reads errno, so it must take the status straight from the system call, with no other call
// between them.
machine::DiskResult result_of(int status) {
  return status == 0 ? machine::DiskResult() : disk_error_of(errno);
}

}  // namespace

machine::DiskResult disk_error_of(int error) {
  return {kind_of(error), error};
}

// Made at the first call and destroyed at normal exit, when the destructor closes the descriptors
// still held.
machine::Disk& host_disk() {
  static HostDisk disk;
  return disk;
}

// Free slots hold -1 and are passed over, so a descriptor number that close already gave back is
// not closed a second time.
HostDisk::~HostDisk() {
  for (const Open& file : open_) {
    if (file.descriptor >= 0) ::close(file.descriptor);
  }
}

machine::Disk::Opened HostDisk::open(const std::filesystem::path& path, machine::OpenMode mode) {
  const bool made_for_a_while =
      mode == machine::OpenMode::make || mode == machine::OpenMode::make_new;
  const Access access = access_of(mode);
  if (made_for_a_while) {
    const Descriptor made = make_file(path, mode == machine::OpenMode::make_new);
    if (made.descriptor < 0) return {-1, false, made.error};
    return {hold({made.descriptor, true}), true, machine::DiskError::none};
  }
  Descriptor opened;
  // Creating comes before opening, so the system decides in one step whether the name was free.
  // Only exists leads on to open_kept; another failure, such as a missing directory, is returned
  // as it is.
  if (access.creates) opened = create_new(path);
  const bool created = opened.descriptor >= 0;
  // A kept file that was there is opened as it is.
  if (!access.creates || opened.error == machine::DiskError::exists) {
    opened = open_kept(path, access.flags, access.accepts);
  }
  if (opened.descriptor < 0) return {-1, false, opened.error};
  // create_new opens for reading and writing without O_APPEND, so a file just created gets the
  // flag here. One that was already there got it from open_kept through access.flags.
  if (created && (access.flags & O_APPEND) != 0) {
    ::fcntl(opened.descriptor, F_SETFL, O_APPEND);
  }
  // Remembered for lock, which picks an exclusive or a shared lock by it.
  const bool writable = (access.flags & O_ACCMODE) != O_RDONLY;
  return {hold({opened.descriptor, writable}), created, machine::DiskError::none};
}

machine::Disk::Beside HostDisk::create_beside(const std::filesystem::path& final_path) {
  Beside beside{-1, {}, final_path, machine::DiskError::none};
  // The link itself is looked at first, since stat below follows it. That stat fills the same
  // structure again, so from there on replaced describes the target and no longer the link.
  struct stat replaced {};
  if (::lstat(final_path.c_str(), &replaced) == 0 && S_ISLNK(replaced.st_mode) &&
      !trusted_owner(replaced.st_uid)) {
    beside.error = machine::DiskError::not_own;
    return beside;
  }
  const bool replaces = ::stat(final_path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  // Only the user's own file hands on its mode, and never a write for others.
  const bool keeps_mode = replaces && replaced.st_uid == ::geteuid();
  if (replaces) {
    std::error_code error;
    // The target of a link becomes the final path, so the later replace puts the new file in the
    // target's place and leaves the link standing. For a link out.csv to kept/OLD.CSV the new file
    // is kept/.OLD.CSV. and six characters. A dangling link fails the stat above, and the final
    // path stays the link's own name.
    const std::filesystem::path target = std::filesystem::canonical(final_path, error);
    if (!error) beside.final_path = target;
  }
  // In the same directory as the final path, because a rename cannot cross file systems.
  std::string name =
      (beside.final_path.parent_path() / ("." + beside.final_path.filename().string() + ".XXXXXX"))
          .string();
  // mkostemp creates with O_EXCL, which follows no symbolic link and takes no name that
  // exists, readable and writable by the owner only.
  const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    // ENOENT can only mean the directory here, as the file itself is being created.
    beside.error = errno == ENOENT ? machine::DiskResult(machine::DiskError::path_not_found, errno)
                                   : disk_error_of(errno);
    return beside;
  }
  // A mode of 0664 is handed on as 0644. Without this step the file keeps the 0600 that mkostemp
  // gave it. The descriptor is already open for writing, so even a read-only mode does not hinder
  // the writes to come.
  if (keeps_mode &&
      ::fchmod(descriptor, replaced.st_mode & 07777 & ~mode_t{S_IWGRP | S_IWOTH}) != 0) {
    // Taken before close and unlink, which may change errno. The half-prepared file is then
    // removed, so a failure leaves nothing beside the target.
    beside.error = disk_error_of(errno);
    ::close(descriptor);
    ::unlink(name.c_str());
    return beside;
  }
  beside.handle = hold({descriptor, true});
  // mkostemp wrote the chosen characters over the X's in place, so name is now the real path.
  beside.path = name;
  return beside;
}

// Takes the lowest free slot: with handles 0, 1 and 2 held and 1 closed, the next file gets 1. A
// handle kept after its close may therefore come to mean another file.
int HostDisk::hold(Open file) {
  for (std::size_t handle = 0; handle < open_.size(); ++handle) {
    if (open_[handle].descriptor < 0) {
      open_[handle] = file;
      return static_cast<int>(handle);
    }
  }
  open_.push_back(file);
  return static_cast<int>(open_.size() - 1);
}

void HostDisk::close(int handle) {
  // A handle of -1 from a failed open turns into a huge index, and at throws std::out_of_range.
  Open& file = open_.at(static_cast<std::size_t>(handle));
  ::close(file.descriptor);
  file.descriptor = -1;
}

// Reads until size bytes are there or the file ends. The end is no error: asking for 100 bytes of
// a 60-byte file gives none with got at 60, so the caller must compare got. After a failure got
// counts the bytes read before it.
machine::DiskResult HostDisk::read_at(int handle, std::uint64_t offset, char* data,
                                      std::size_t size, std::size_t& got) {
  const int descriptor = open_.at(static_cast<std::size_t>(handle)).descriptor;
  got = 0;
  while (got < size) {
    const ssize_t read =
        ::pread(descriptor, data + got, size - got, static_cast<off_t>(offset + got));
    // A positioned read or write is of a seekable file, which keeps no call waiting long.
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return disk_error_of(errno);
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return machine::DiskError::none;
}

// Goes on after a short write until the rest is written; a failure can leave the first part in the
// file. On Linux pwrite ignores the offset on a descriptor with O_APPEND, so this is for files
// opened without it.
machine::DiskResult HostDisk::write_at(int handle, std::uint64_t offset, std::string_view bytes) {
  const int descriptor = open_.at(static_cast<std::size_t>(handle)).descriptor;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return disk_error_of(errno);
    if (put == 0) return {machine::DiskError::no_room, ENOSPC};
    done += static_cast<std::size_t>(put);
  }
  return machine::DiskError::none;
}

// Writes at the descriptor's own position, or at the end of the file under O_APPEND. An
// interrupted write is tried again unless throw_if_terminated throws; what was written before a
// failure stays, and the caller does not learn how much.
machine::DiskResult HostDisk::append(int handle, std::string_view bytes) {
  const int descriptor = open_.at(static_cast<std::size_t>(handle)).descriptor;
  while (!bytes.empty()) {
    const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
    if (put < 0 && errno != EINTR) return disk_error_of(errno);
    if (put == 0) return {machine::DiskError::no_room, ENOSPC};
    if (put > 0) bytes.remove_prefix(static_cast<std::size_t>(put));
    // A FIFO or a device can hold a write for good until a signal cuts it short (EINTR, or
    // part written); a terminating one ends it.
    if (!bytes.empty()) throw_if_terminated();
  }
  return machine::DiskError::none;
}

machine::DiskResult HostDisk::size(int handle, std::uint64_t& length) {
  struct stat status {};
  if (::fstat(open_.at(static_cast<std::size_t>(handle)).descriptor, &status) != 0) {
    return disk_error_of(errno);
  }
  // A negative size would become a huge unsigned length, so it counts as 0. On failure length is
  // left untouched.
  length = static_cast<std::uint64_t>(status.st_size > 0 ? status.st_size : 0);
  return machine::DiskError::none;
}

machine::DiskResult HostDisk::truncate(int handle, std::uint64_t length) {
  return result_of(::ftruncate(open_.at(static_cast<std::size_t>(handle)).descriptor,
                               static_cast<off_t>(length)));
}

machine::DiskResult HostDisk::sync(int handle) {
  const int descriptor = open_.at(static_cast<std::size_t>(handle)).descriptor;
  // fdatasync also writes the metadata needed to read the data back, such as a changed length, but
  // may leave out times.
  if (::fdatasync(descriptor) == 0) return machine::DiskError::none;
  // A device or FIFO has nothing to sync.
  return errno == EINVAL || errno == EROFS ? machine::DiskResult() : disk_error_of(errno);
}

// Starts writing the whole file's changed pages without waiting for them and reports nothing; only
// sync tells whether the data arrived.
void HostDisk::start_sync(int handle) {
  ::sync_file_range(open_.at(static_cast<std::size_t>(handle)).descriptor, 0, 0,
                    SYNC_FILE_RANGE_WRITE);
}

machine::DiskResult HostDisk::lock(int handle) {
  const Open& file = open_.at(static_cast<std::size_t>(handle));
  // Zeroed, as the start and length of 0 cover the whole file however far it grows, and open file
  // description locks require l_pid to be 0.
  struct flock range {};
  // A write lock needs a descriptor open for writing, so a reader asks for a shared one.
  range.l_type = file.writable ? F_WRLCK : F_RDLCK;
  range.l_whence = SEEK_SET;
  // Does not wait: a conflicting lock is reported at once as in_use. Closing the handle gives the
  // lock up.
  if (::fcntl(file.descriptor, F_OFD_SETLK, &range) == 0) return machine::DiskError::none;
  return errno == EAGAIN || errno == EACCES ? machine::DiskResult(machine::DiskError::in_use, errno)
                                            : disk_error_of(errno);
}

machine::DiskResult HostDisk::sync_directory(const std::filesystem::path& directory) {
  // The parent path of a bare name such as A.DAT is empty and stands for the current directory.
  const int descriptor =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return disk_error_of(errno);
  const int status = ::fsync(descriptor);
  // Saved because close may change errno.
  const int error = errno;
  ::close(descriptor);
  return status == 0 || error == EINVAL ? machine::DiskResult() : disk_error_of(error);
}

machine::DiskResult HostDisk::remove(const std::filesystem::path& path) {
  return result_of(::unlink(path.c_str()));
}

machine::DiskResult HostDisk::rename(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
  // The kernel checks the target and renames in one step, so a file that appears meanwhile is not
  // overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return machine::DiskError::none;
  }
  if (errno != EINVAL) return disk_error_of(errno);
  // A file system without the flag: the check and the rename are then two steps.
  if (kind(to) != machine::EntryKind::missing) return {machine::DiskError::exists, EEXIST};
  return replace(from, to);
}

// An existing target is replaced in one step: others opening the name find the old file or the new
// one, not a gap.
machine::DiskResult HostDisk::replace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
  return result_of(std::rename(from.c_str(), to.c_str()));
}

machine::EntryKind HostDisk::kind(const std::filesystem::path& path) {
  struct stat status {};
  // Follows links, so a link to a file is a file.
  if (::stat(path.c_str(), &status) != 0) {
    // A dangling link still holds its name.
    return ::lstat(path.c_str(), &status) == 0 ? machine::EntryKind::broken_link
                                               : machine::EntryKind::missing;
  }
  if (S_ISREG(status.st_mode)) return machine::EntryKind::file;
  if (S_ISDIR(status.st_mode)) return machine::EntryKind::directory;
  return machine::EntryKind::other;
}

std::optional<std::string> HostDisk::find(const std::filesystem::path& directory,
                                          std::string_view name) {
  const std::string exact(name);
  struct stat status {};
  // An exact match wins over names differing in case and spares the scan; lstat lets a dangling
  // link count too.
  if (::lstat((directory / exact).c_str(), &status) == 0) return exact;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    // The first match in listing order wins, and that order is the file system's. The name is
    // returned as the disk spells it.
    if (text::same_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace blotbook::host
