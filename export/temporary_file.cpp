#include "export/temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "export/destination.h"
#include "export/removed_on_signal.h"

namespace blotbook::exporter {

TemporaryFile::TemporaryFile(const std::filesystem::path& final_path) : final_path_(final_path) {
  std::string pattern =
      (final_path.parent_path() / ("." + final_path.filename().string() + ".XXXXXX")).string();
  descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) fail(final_path_);
  path_ = pattern;
  removed_on_signal(path_.c_str());
}

TemporaryFile::~TemporaryFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!path_.empty()) {
    ::unlink(path_.c_str());
    removed_on_signal(nullptr);
  }
}

void TemporaryFile::put_in_place(bool replace) {
  if (::fsync(descriptor_) != 0) fail(final_path_);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) fail(final_path_);
  const int renamed = replace ? ::rename(path_.c_str(), final_path_.c_str())
                              : ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, final_path_.c_str(),
                                            RENAME_NOREPLACE);
  if (renamed != 0) fail(final_path_);
  path_.clear();
  removed_on_signal(nullptr);
  // The new name reaches the disk with the directory.
  const std::filesystem::path directory =
      final_path_.has_parent_path() ? final_path_.parent_path() : ".";
  const int directory_descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_descriptor >= 0) {
    ::fsync(directory_descriptor);
    ::close(directory_descriptor);
  }
}

void TemporaryFile::fail(const std::filesystem::path& named) const {
  throw ExportError(named.string() + ": " + std::strerror(errno));
}

}  // namespace blotbook::exporter
