/*
 * Owns one open handle of a Disk and turns the disk's error codes into exceptions. Operations pass
 * their result through check, which hands a failure to stop_with together with the file's path;
 * lock alone reports in_use as false instead.
 */
#include "machine/disk_file.h"

#include <utility>

#include "machine/errors.h"

namespace blotbook::machine {

// Call only with a real error: none would still throw, with an empty message.
void stop_with(DiskError error, const std::filesystem::path& path) {
  if (error == DiskError::in_use) throw FileInUse(path.string());
  throw FatalError(message_of(error), path.string());
}

DiskFile::DiskFile(Disk& disk, const std::filesystem::path& path, OpenMode mode)
    : DiskFile(disk, path, disk.open(path, mode)) {}

DiskFile::DiskFile(Disk& disk, std::filesystem::path path, const Disk::Opened& opened)
    : disk_(&disk), path_(std::move(path)) {
  // Throws before the handle is stored; the destructor does not run for an object whose
  // construction failed.
  check(opened.error);
  handle_ = opened.handle;
  created_ = opened.created;
}

DiskFile::~DiskFile() {
  if (handle_ >= 0) disk_->close(handle_);
}

// The source is left with handle -1, so its destructor closes nothing and the handle has one
// owner.
DiskFile::DiskFile(DiskFile&& other) noexcept
    : disk_(other.disk_),
      path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)),
      created_(other.created_) {}

void DiskFile::check(DiskError error) const {
  if (error != DiskError::none) stop_with(error, path_);
}

std::uint64_t DiskFile::size() const {
  std::uint64_t length = 0;
  check(disk_->size(handle_, length));
  return length;
}

std::size_t DiskFile::read_at(std::uint64_t offset, char* data, std::size_t size) const {
  std::size_t got = 0;
  check(disk_->read_at(handle_, offset, data, size, got));
  return got;
}

void DiskFile::write_at(std::uint64_t offset, std::string_view bytes) {
  check(disk_->write_at(handle_, offset, bytes));
}

void DiskFile::append(std::string_view bytes) {
  check(disk_->append(handle_, bytes));
}

void DiskFile::truncate(std::uint64_t length) {
  check(disk_->truncate(handle_, length));
}

void DiskFile::sync() {
  check(disk_->sync(handle_));
}

bool DiskFile::lock() {
  const DiskError error = disk_->lock(handle_);
  if (error == DiskError::in_use) return false;
  check(error);
  return true;
}

void DiskFile::sync_directory() {
  const std::filesystem::path directory = path_.parent_path();
  const DiskError error = disk_->sync_directory(directory);
  // Names the directory rather than the file, which is why check is not used.
  if (error != DiskError::none) stop_with(error, directory);
}

std::string DiskFile::contents() const {
  std::string text(static_cast<std::size_t>(size()), '\0');
  // The file may have shrunk since size was asked; the text is cut to the bytes really read.
  text.resize(read_at(0, text.data(), text.size()));
  return text;
}

}  // namespace blotbook::machine
