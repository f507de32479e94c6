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
          files.resolve(names.new_file)};
}

Conversion::Conversion(const machine::HostFiles& files, const ConversionNames& names)
    : disk_(*files.disk),
      paths_(resolve(files, names)),
      old_file_(disk_, paths_.old_file, OpenMode::read_or_create),
      // Not emptied by the open: another conversion may be writing it.
      temporary_file_(disk_, paths_.temporary_file, OpenMode::update) {
  try {
    lock_all();
    temporary_file_.truncate(0);
  } catch (const machine::FileInUse&) {
    throw;  // the temporary file is the other program's
  } catch (const machine::FatalError&) {
    if (temporary_file_.created()) disk_.remove(paths_.temporary_file);
    throw;
  }
}

void Conversion::lock_all() {
  if (!old_file_.lock()) throw machine::FileInUse(paths_.old_file.string());
  if (!temporary_file_.lock()) throw machine::FileInUse(paths_.temporary_file.string());
  // A year file already in the new place is BLOTBOOK's, maybe open there right now.
  if (paths_.new_file != paths_.old_file &&
      disk_.kind(paths_.new_file) == machine::EntryKind::file) {
    new_file_.emplace(disk_, paths_.new_file, OpenMode::read);
    if (!new_file_->lock()) throw machine::FileInUse(paths_.new_file.string());
  }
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
