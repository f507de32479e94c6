#include "converter/conversion.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "converter/old_record.h"
#include "machine/errors.h"
#include "records/case_record.h"

namespace blotbook::converter {
namespace {

using machine::OpenMode;

static_assert(sizeof(OldRecord) == old_record_size);
static_assert(sizeof(records::CaseRecord) == records::record_size);

// Records moved per read and per write: about a megabyte of old records at a time.
constexpr std::size_t block_records = 4096;

}  // namespace

Conversion::Paths Conversion::resolve(const machine::HostFiles& files,
                                      const ConversionNames& names) {
  return {files.resolve(names.old_file), files.resolve(names.temporary_file),
          files.resolve(names.new_file),
          names.old_file_kept_as.empty() ? std::filesystem::path()
                                         : files.resolve(names.old_file_kept_as)};
}

machine::DiskFile Conversion::open_old_file(machine::Disk& disk, const Paths& paths,
                                            const ConversionNames& names) {
  const machine::EntryKind kind = disk.kind(paths.old_file);
  if (kind == machine::EntryKind::missing || kind == machine::EntryKind::broken_link) {
    throw ConversionRefused(std::string(machine::file_not_found) + " - " +
                            std::string(names.old_file));
  }
  return machine::DiskFile(disk, paths.old_file, OpenMode::read);
}

machine::DiskFile Conversion::make_temporary_file(machine::Disk& disk, const Paths& paths,
                                                  const ConversionNames& names) {
  const auto taken = [&disk](const std::filesystem::path& path) {
    return !path.empty() && disk.kind(path) != machine::EntryKind::missing;
  };
  // The batch lines would stop at a taken name with the old file gone or renamed.
  if (paths.new_file != paths.old_file && taken(paths.new_file)) {
    throw ConversionRefused(std::string(names.new_file) + " already exists");
  }
  if (taken(paths.old_file_kept_as)) {
    throw ConversionRefused(std::string(names.old_file_kept_as) + " already exists");
  }
  const machine::Disk::Opened made = disk.open(paths.temporary_file, OpenMode::make_new);
  if (made.error == machine::DiskError::exists) {
    // Another conversion of the year writing it now, or what one left.
    machine::DiskFile left(disk, paths.temporary_file, OpenMode::read);
    if (!left.lock()) throw machine::FileInUse(paths.temporary_file.string());
    throw ConversionRefused(std::string(names.temporary_file) + " already exists");
  }
  return machine::DiskFile(disk, paths.temporary_file, made);
}

Conversion::Conversion(const machine::HostFiles& files, const ConversionNames& names)
    : disk_(files.disk()),
      paths_(resolve(files, names)),
      old_file_(open_old_file(disk_, paths_, names)),
      temporary_file_(make_temporary_file(disk_, paths_, names)) {
  try {
    lock_all();
  } catch (const machine::FatalError&) {
    disk_.remove(paths_.temporary_file);  // made just now, and empty
    throw;
  }
}

void Conversion::lock_all() {
  if (!old_file_.lock()) throw machine::FileInUse(paths_.old_file.string());
  if (!temporary_file_.lock()) throw machine::FileInUse(paths_.temporary_file.string());
}

std::uintmax_t Conversion::convert() {
  try {
    const std::uintmax_t converted = convert_records();
    temporary_file_.sync();
    return converted;
  } catch (const machine::FatalError&) {
    disk_.remove(paths_.temporary_file);
    throw;
  }
}

std::uintmax_t Conversion::convert_records() {
  const std::uintmax_t count = old_record_count(old_file_.size());
  // A small file needs no megabyte of buffers.
  const auto buffer_records =
      static_cast<std::size_t>(std::min<std::uintmax_t>(block_records, count));
  std::vector<OldRecord> old_records(buffer_records);
  // One output buffer for every block: filled once with the template, and each block's
  // records put in over it field by field.
  std::vector<records::CaseRecord> new_records(buffer_records, converted_record_template());
  std::uintmax_t converted = 0;
  while (converted < count) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(block_records, count - converted));
    const std::size_t got =
        old_file_.read_at(converted * old_record_size, reinterpret_cast<char*>(old_records.data()),
                          wanted * old_record_size) /
        old_record_size;
    for (std::size_t i = 0; i < got; ++i) put_old_fields(old_records[i], new_records[i]);
    temporary_file_.write_at(converted * records::record_size,
                             std::string_view(reinterpret_cast<const char*>(new_records.data()),
                                              got * records::record_size));
    converted += got;
    if (got < wanted) break;  // the old file grew shorter while it was read
  }
  return converted;
}

}  // namespace blotbook::converter
