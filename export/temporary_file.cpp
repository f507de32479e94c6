/*
 * Keeps an unfinished export registered for removal by signal from its creation until it is
 * renamed or destroyed, and turns disk errors into exceptions.
 */
#include "export/temporary_file.h"

#include "export/destination.h"
#include "export/removed_on_signal.h"

namespace blotbook::exporter {

TemporaryFile::TemporaryFile(machine::Disk& disk, const std::filesystem::path& final_path) {
  file_.emplace(disk, final_path);
  if (file_->error() != machine::DiskError::none) {
    throw disk_failure(file_->final_path(), file_->error());
  }
  removed_on_signal(file_->path().c_str());
}

TemporaryFile::~TemporaryFile() {
  file_.reset();
  removed_on_signal(nullptr);
}

void TemporaryFile::put_in_place(machine::FileBeside::Placing placing) {
  // The result is held, not thrown at once, so that a completed rename is unregistered even when
  // an error accompanies it.
  const machine::DiskResult error = file_->put_in_place(placing);
  // Renamed, the temporary name is no longer the export's to remove.
  if (file_->path().empty()) removed_on_signal(nullptr);
  if (error != machine::DiskError::none) throw disk_failure(file_->final_path(), error);
}

}  // namespace blotbook::exporter
