#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "export/temporary_file.h"
#include "machine/disk.h"

namespace blotbook::exporter {

// The bytes of a CSV or JSON Lines export on their way out. Failures throw ExportError.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Every byte has been written: the output is made whole.
  virtual void commit() = 0;
};

// Standard output, or any stream.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
  void write(std::string_view bytes) override;
  void commit() override;

 private:
  void check() const;

  std::ostream& stream_;
};

// A file named by --output, on the disk. A regular file never holds half an export: the
// bytes go to a temporary file beside it, which is synced and renamed over it at commit,
// and removed when the export fails or is interrupted; a new file is readable by its
// owner only, a replaced one keeps its mode, and a symbolic link keeps naming it. A
// device or a pipe (/dev/stdout, a FIFO) is written as it is.
class FileOutput final : public TextOutput {
 public:
  FileOutput(machine::Disk& disk, std::filesystem::path path);
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  void write(std::string_view bytes) override;
  void commit() override;

 private:
  void check(machine::DiskResult error) const;

  machine::Disk& disk_;
  std::filesystem::path path_;
  std::optional<TemporaryFile> temporary_;  // none for a device or a pipe
  int handle_ = -1;
};

}  // namespace blotbook::exporter
