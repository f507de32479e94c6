#pragma once

#include <filesystem>

namespace blotbook::exporter {

// A file written under a temporary name beside the one it becomes, so that the name never
// shows half an export: created readable by its owner only, removed when SIGINT, SIGTERM
// or SIGHUP ends the program, and when this goes before it is put in place. Failures throw
// ExportError.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& final_path);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The open descriptor, until put_in_place; owned by this.
  int descriptor() const { return descriptor_; }

  // Syncs the bytes and takes the final name, replacing a file of that name or, where
  // `replace` is false, refusing one that appeared meanwhile; the new name is synced with
  // its directory.
  void put_in_place(bool replace);

 private:
  [[noreturn]] void fail(const std::filesystem::path& named) const;

  std::filesystem::path final_path_;
  std::filesystem::path path_;
  int descriptor_ = -1;
};

}  // namespace blotbook::exporter
