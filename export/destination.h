#pragma once

#include <filesystem>
#include <stdexcept>

#include "export/columns.h"
#include "machine/disk.h"
#include "records/case_record.h"

namespace blotbook::exporter {

// An input or output that failed; its message is the failing party's own words.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An output's failure on the disk in the host's words ("cases.csv: No space left on device").
inline ExportError disk_failure(const std::filesystem::path& path, machine::DiskResult result) {
  return ExportError(path.string() + ": " + machine::host_words_of(result));
}

// Where exported cases go, one year at a time. Failures throw ExportError.
class Destination {
 public:
  virtual ~Destination() = default;
  // Starts a year's cases: a database starts the year's transaction and drops its old rows.
  virtual void begin_year(int year) = 0;
  // A case as exported, and the record it was made of, for a store that keeps every byte.
  virtual void add(const Row& row, const records::CaseRecord& record) = 0;
  // Ends the year's cases: a database commits them.
  virtual void end_year() = 0;
  // Ends the export: a file takes its name only now, with everything in it.
  virtual void finish() = 0;
};

}  // namespace blotbook::exporter
