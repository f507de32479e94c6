/*
 * Opens and writes host files and turns errno into one of the system's messages. open_file throws
 * its message, while write_all returns it, so its caller still has the count of bytes that went
 * out.
 */
#include "converter/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/errors.h"

namespace blotbook::converter {
namespace {

bool disk_is_full(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

}  // namespace

Descriptor::~Descriptor() {
  ::close(descriptor_);
}

Descriptor open_file(const std::filesystem::path& path, int flags) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (descriptor >= 0) return Descriptor(descriptor);
  if (errno == ENOENT || errno == ENOTDIR) throw machine::FatalError(machine::path_not_found);
  throw machine::FatalError(disk_is_full(errno) ? machine::disk_full : machine::device_io_error);
}

const char* write_all(const Descriptor& file, std::string_view bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    // A signal came before any byte was written, so the same rest is tried again.
    if (put < 0 && errno == EINTR) continue;
    // errno tells nothing when put is 0; stopping there keeps the loop from turning without
    // progress.
    if (put <= 0) {
      return put == 0 || disk_is_full(errno) ? machine::disk_full : machine::device_io_error;
    }
    done += static_cast<std::size_t>(put);
  }
  return nullptr;
}

}  // namespace blotbook::converter
