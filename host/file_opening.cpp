#include "host/file_opening.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/host_disk.h"
#include "host/terminating_signal.h"

namespace blotbook::host {
namespace {

// Files that hold cases are private to their owner.
constexpr mode_t new_file_mode = 0600;

// A name taken between a removal and the creation again gives up after this many tries.
constexpr int make_attempts = 3;

machine::DiskResult error_of_open(int error, bool creating) {
  // A missing name where a file is created means a missing directory.
  if (error == ENOENT && creating) return {machine::DiskError::path_not_found, error};
  return disk_error_of(error);
}

// Why a file with this status may not be used as a kept file; none when it may.
machine::DiskError refusal_of(const struct stat& status, Accepts accepts) {
  if (S_ISDIR(status.st_mode)) return machine::DiskError::permission_denied;
  const bool devices_allowed =
      accepts == Accepts::devices || accepts == Accepts::devices_waited_for;
  const bool device = S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode);
  if (!S_ISREG(status.st_mode) && !(devices_allowed && device)) {
    return machine::DiskError::not_regular;
  }
  if (!trusted_owner(status.st_uid)) return machine::DiskError::not_own;
  if (accepts == Accepts::private_files && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return machine::DiskError::others_may_write;
  }
  return machine::DiskError::none;
}

// The flags, without O_NONBLOCK, that the file is to be used with.
machine::DiskResult clear_non_blocking(int descriptor) {
  const int status = ::fcntl(descriptor, F_GETFL);
  if (status < 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) < 0) {
    return disk_error_of(errno);
  }
  return machine::DiskError::none;
}

}  // namespace

bool trusted_owner(uid_t owner) {
  return owner == ::geteuid() || owner == 0;
}

Descriptor open_kept(const std::filesystem::path& path, int flags, Accepts accepts) {
  struct stat status {};
  // As the kernel's protected_symlinks does in sticky directories, but everywhere.
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
      !trusted_owner(status.st_uid)) {
    return {-1, machine::DiskError::not_own};
  }
  // Refused before the open, which a device could answer (a tape rewinds, a modem dials).
  if (::stat(path.c_str(), &status) == 0) {
    if (const auto refusal = refusal_of(status, accepts); refusal != machine::DiskError::none) {
      return {-1, refusal};
    }
  }
  // Non-blocking while opening, so a FIFO with no reader or writer fails instead of hanging.
  const int non_blocking = accepts == Accepts::devices_waited_for ? 0 : O_NONBLOCK;
  int descriptor;
  // An open that waits for the other end of a FIFO ends on a terminating signal.
  while ((descriptor = ::open(path.c_str(), flags | non_blocking | O_NOCTTY | O_CLOEXEC)) < 0 &&
         errno == EINTR) {
    throw_if_terminated();
  }
  if (descriptor < 0) return {-1, error_of_open(errno, false)};
  // What was opened, whatever the name names by now, is what counts.
  machine::DiskResult error;
  if (::fstat(descriptor, &status) != 0) {
    error = disk_error_of(errno);
  } else {
    error = refusal_of(status, accepts);
  }
  if (error == machine::DiskError::none) error = clear_non_blocking(descriptor);
  if (error != machine::DiskError::none) {
    ::close(descriptor);
    return {-1, error};
  }
  return {descriptor, machine::DiskError::none};
}

Descriptor create_new(const std::filesystem::path& path) {
  const int descriptor =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, new_file_mode);
  if (descriptor < 0) return {-1, error_of_open(errno, true)};
  return {descriptor, machine::DiskError::none};
}

Descriptor make_file(const std::filesystem::path& path, bool keep_leftover) {
  for (int attempt = 0; attempt < make_attempts; ++attempt) {
    const Descriptor made = create_new(path);
    if (made.error != machine::DiskError::exists) return made;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) continue;  // gone meanwhile
    const bool link = S_ISLNK(status.st_mode);
    if (!S_ISREG(status.st_mode) && !link) return {-1, machine::DiskError::not_regular};
    if (status.st_uid != ::geteuid()) return {-1, machine::DiskError::not_own};
    if (link) return {-1, machine::DiskError::not_regular};
    if (keep_leftover) return made;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {-1, disk_error_of(errno)};
  }
  return {-1, {machine::DiskError::exists, EEXIST}};
}

}  // namespace blotbook::host
