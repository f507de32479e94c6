/*
 * Sends export bytes to a stream or to a file on the disk, turning failed writes into exceptions.
 * FileOutput settles at construction whether it goes through a temporary file or straight to the
 * target; write then uses the one handle chosen there, and commit finishes the output in the
 * matching way.
 */
#include "export/text_output.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "export/destination.h"

namespace blotbook::exporter {

void StreamOutput::write(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check();
}

void StreamOutput::commit() {
  // Buffered bytes may fail only when flushed, so the stream's state is tested again afterwards.
  stream_.flush();
  check();
}

void StreamOutput::check() const {
  if (!stream_) throw ExportError("standard output: write error");
}

FileOutput::FileOutput(machine::Disk& disk, std::filesystem::path path)
    : disk_(disk), path_(std::move(path)) {
  const machine::EntryKind kind = disk_.kind(path_);
  if (kind == machine::EntryKind::directory) {
    // The host's words: the disk's permission_denied would say less.
    throw ExportError(path_.string() + ": " + std::strerror(EISDIR));
  }
  if (kind == machine::EntryKind::other) {
    const machine::Disk::Opened opened = disk_.open(path_, machine::OpenMode::write);
    check(opened.error);
    handle_ = opened.handle;
    return;
  }
  // A broken link is replaced like a missing file.
  temporary_.emplace(disk_, path_);
  path_ = temporary_->final_path();
  handle_ = temporary_->handle();
}

FileOutput::~FileOutput() {
  // A temporary file's handle is left to temporary_. Only a directly opened one is closed here,
  // and commit leaves -1 so that it is not closed twice.
  if (!temporary_ && handle_ >= 0) disk_.close(handle_);
}

void FileOutput::write(std::string_view bytes) {
  check(disk_.append(handle_, bytes));
}

void FileOutput::commit() {
  if (temporary_) {
    temporary_->put_in_place(machine::FileBeside::Placing::replace);
    return;
  }
  disk_.close(std::exchange(handle_, -1));
}

void FileOutput::check(machine::DiskResult error) const {
  if (error != machine::DiskError::none) throw disk_failure(path_, error);
}

}  // namespace blotbook::exporter
