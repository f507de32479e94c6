#include "export/text_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "export/destination.h"
#include "export/removed_on_signal.h"

namespace blotbook::exporter {

void StreamOutput::write(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check();
}

void StreamOutput::commit() {
  stream_.flush();
  check();
}

void StreamOutput::check() const {
  if (!stream_) throw ExportError("standard output: write error");
}

FileOutput::FileOutput(std::filesystem::path path) : path_(std::move(path)) {
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor_ < 0) fail();
    return;
  }
  open_temporary(exists, existing.st_mode & 07777);
}

void FileOutput::open_temporary(bool replacing, mode_t mode) {
  if (replacing) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    if (!error) path_ = target;
  }
  std::string pattern =
      (path_.parent_path() / ("." + path_.filename().string() + ".XXXXXX")).string();
  descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) fail();
  temporary_ = pattern;
  removed_on_signal(temporary_.c_str());
  if (replacing && ::fchmod(descriptor_, mode) != 0) {
    const int error = errno;
    discard();
    errno = error;
    fail();
  }
}

FileOutput::~FileOutput() {
  discard();
}

void FileOutput::discard() noexcept {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    removed_on_signal(nullptr);
  }
}

void FileOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(descriptor_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) fail();
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void FileOutput::commit() {
  const bool device = temporary_.empty();
  if (!device && ::fsync(descriptor_) != 0) fail();
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) fail();
  if (device) return;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail();
  temporary_.clear();
  removed_on_signal(nullptr);
  // The new name reaches the disk with the directory.
  const std::filesystem::path directory = path_.has_parent_path() ? path_.parent_path() : ".";
  const int directory_descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_descriptor >= 0) {
    ::fsync(directory_descriptor);
    ::close(directory_descriptor);
  }
}

void FileOutput::fail() const {
  throw ExportError(path_.string() + ": " + std::strerror(errno));
}

}  // namespace blotbook::exporter
