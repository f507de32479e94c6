/*
 * Puts disk errors into words: message_of gives the machine's own message, and host_words_of
 * prefers the host's text when the result carries a host error number.
 */
#include "machine/disk.h"

#include <cstring>

#include "machine/errors.h"

namespace blotbook::machine {

const char* message_of(DiskError error) {
  switch (error) {
    case DiskError::none:
      return "";
    case DiskError::not_found:
      return file_not_found;
    case DiskError::path_not_found:
      return path_not_found;
    case DiskError::exists:
      return file_already_exists;
    case DiskError::no_room:
      return disk_full;
    case DiskError::permission_denied:
    case DiskError::in_use:
      return permission_denied;
    case DiskError::not_own:
      return file_of_another_user;
    case DiskError::not_regular:
      return not_a_regular_file;
    case DiskError::others_may_write:
      return writable_by_others;
    // Shares the return below the switch, which also serves any value outside the enumerators.
    case DiskError::io_error:
      break;
  }
  return device_io_error;
}

std::string host_words_of(DiskResult result) {
  // Without a host error number there is nothing for strerror to describe, so the machine's
  // message serves.
  if (result.host_error() == 0) return message_of(result);
  return std::strerror(result.host_error());
}

}  // namespace blotbook::machine
