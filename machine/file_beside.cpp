/*
 * Carries a new file from its temporary name to its final one. The handle and path in made_ tell
 * the destructor what is left to undo, so put_in_place resets each as soon as its step is done.
 */
#include "machine/file_beside.h"

namespace blotbook::machine {

FileBeside::FileBeside(Disk& disk, const std::filesystem::path& final_path)
    : disk_(&disk), made_(disk.create_beside(final_path)) {}

FileBeside::FileBeside(Disk& disk, const std::filesystem::path& final_path,
                       const std::filesystem::path& temporary_path)
    : disk_(&disk) {
  const Disk::Opened opened = disk.open(temporary_path, OpenMode::make);
  made_.final_path = final_path;
  made_.error = opened.error;
  // The temporary path stays empty here, so the destructor does not remove a file that this object
  // did not make.
  if (opened.error != DiskError::none) return;
  made_.handle = opened.handle;
  made_.path = temporary_path;
}

FileBeside::~FileBeside() {
  if (made_.handle >= 0) disk_->close(made_.handle);
  if (!made_.path.empty()) disk_->remove(made_.path);
}

DiskResult FileBeside::put_in_place(Placing placing) {
  if (const DiskResult error = disk_->sync(made_.handle); error != DiskError::none) return error;
  disk_->close(made_.handle);
  made_.handle = -1;
  const DiskResult error = placing == Placing::replace
                               ? disk_->replace(made_.path, made_.final_path)
                               : disk_->rename(made_.path, made_.final_path);
  if (error != DiskError::none) return error;
  // The destructor has nothing left to remove, even if the directory sync fails and that error is
  // returned.
  made_.path.clear();
  // The new name reaches the disk with its directory.
  return disk_->sync_directory(made_.final_path.parent_path());
}

}  // namespace blotbook::machine
