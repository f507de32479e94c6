#include "export/text_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "export/destination.h"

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
  if (exists) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    if (!error) path_ = target;
  }
  temporary_.emplace(path_);
  descriptor_ = temporary_->descriptor();
  if (exists && ::fchmod(descriptor_, existing.st_mode & 07777) != 0) fail();
}

FileOutput::~FileOutput() {
  if (!temporary_ && descriptor_ >= 0) ::close(descriptor_);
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
  if (temporary_) {
    temporary_->put_in_place(true);
    return;
  }
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) fail();
}

void FileOutput::fail() const {
  throw ExportError(path_.string() + ": " + std::strerror(errno));
}

}  // namespace blotbook::exporter
