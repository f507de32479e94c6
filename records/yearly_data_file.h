#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "machine/disk_file.h"
#include "machine/host_files.h"
#include "records/case_record.h"
#include "records/year_store.h"

namespace blotbook::records {

// The DOS name of a year's data file: data path + "ARREST" + the year's last two
// characters (all of it when shorter) + ".DAT".
std::string yearly_file_name(std::string_view data_path, std::string_view year);

// Whether the last two characters of a year can stand in a DOS file name.
bool year_fits_file_name(std::string_view year);

// The open yearly data file, the first kind of year store: whole 339-byte records
// addressed by number from 1. Counts use whole records only, so a partial tail left by a
// full disk is overwritten by the next case added and the file is whole again. While it
// is open, it holds the file's lock: one writer per year.
class YearlyDataFile final : public YearStore {
 public:
  enum class Access { read_write, read_only };

  // Opens the file for reading and writing, creating it empty (owner only) when missing;
  // or, for reading only, an existing regular file ("File not found" otherwise). Takes
  // the file's lock (shared when only reading): throws FileInUse when another program
  // holds it, and FatalError("Path not found", ...) when its drive or directory does not
  // exist.
  YearlyDataFile(const machine::HostFiles& files, std::string_view dos_name,
                 Access access = Access::read_write);

  // Number of whole records in the file, at most the 32767 that record numbers reach.
  int record_count() const override;
  // The file's length in bytes, a partial last record included.
  std::int64_t byte_count() const;

  // Reads record n (1 <= n <= record count) into the record.
  void read(int number, CaseRecord& record) const override;
  // Reads records first to first + count - 1 (all within the record count) with one
  // positioned read; `records` then holds exactly them, in order.
  void read_range(int first, int count, std::vector<CaseRecord>& records) const override;
  // Writes record n (1 <= n <= record count + 1, never past 32767) with one write of
  // all its bytes, and syncs it to the disk before returning. A failed write stops with
  // "Disk full" (or the device's error), the file ending on a record boundary.
  void write(int number, const CaseRecord& record) override;

  // The file's host path.
  std::string name() const override { return path().string(); }
  const std::filesystem::path& path() const { return file_.path(); }

 private:
  machine::DiskFile file_;
};

// The opener of year files, the embedded default: ARRESTyy.DAT under the data path
// (yearly_file_name), on these files, opened for reading and writing.
YearStoreOpener year_file_opener(const machine::HostFiles& files, std::string_view data_path);

}  // namespace blotbook::records
