#include "export/disk_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace blotbook::exporter {
namespace {

// The host's error that each kind of failure stands for.
int error_number_of(machine::DiskError error) {
  switch (error) {
    case machine::DiskError::none:
      return 0;
    case machine::DiskError::not_found:
    case machine::DiskError::path_not_found:
      return ENOENT;
    case machine::DiskError::exists:
      return EEXIST;
    case machine::DiskError::no_room:
      return ENOSPC;
    case machine::DiskError::permission_denied:
    case machine::DiskError::in_use:
      return EACCES;
    case machine::DiskError::not_own:
    case machine::DiskError::not_regular:
    case machine::DiskError::others_may_write:
    case machine::DiskError::io_error:
      break;
  }
  return EIO;
}

}  // namespace

ExportError disk_failure(const std::filesystem::path& path, machine::DiskError error) {
  // The host has no words for a file refused for its owner, its kind or its mode.
  if (error == machine::DiskError::not_own || error == machine::DiskError::not_regular ||
      error == machine::DiskError::others_may_write) {
    return ExportError(path.string() + ": " + machine::message_of(error));
  }
  return ExportError(path.string() + ": " + std::strerror(error_number_of(error)));
}

}  // namespace blotbook::exporter
