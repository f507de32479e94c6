#include "records/yearly_data_file.h"

#include <algorithm>
#include <memory>

#include "machine/errors.h"

namespace blotbook::records {
namespace {

using machine::FatalError;

std::uint64_t offset_of(int number) {
  return static_cast<std::uint64_t>(number - 1) * record_size;
}

}  // namespace

std::string yearly_file_name(std::string_view data_path, std::string_view year) {
  const std::string_view last_two = year.size() > 2 ? year.substr(year.size() - 2) : year;
  std::string name(data_path);
  name += "ARREST";
  name += last_two;
  name += ".DAT";
  return name;
}

bool year_fits_file_name(std::string_view year) {
  return machine::fits_dos_name(year.size() > 2 ? year.substr(year.size() - 2) : year);
}

namespace {

machine::DiskFile open_file(const machine::HostFiles& files, std::string_view dos_name,
                            YearlyDataFile::Access access) {
  if (access == YearlyDataFile::Access::read_write) {
    return files.open(dos_name, machine::OpenMode::update);
  }
  const std::filesystem::path path = files.resolve(dos_name);
  // A FIFO or a device under the name is opened to be refused for what it is.
  if (const auto kind = files.disk().kind(path);
      kind != machine::EntryKind::file && kind != machine::EntryKind::other) {
    throw FatalError(machine::file_not_found, path.string());
  }
  return machine::DiskFile(files.disk(), path, machine::OpenMode::read);
}

}  // namespace

YearlyDataFile::YearlyDataFile(const machine::HostFiles& files, std::string_view dos_name,
                               Access access)
    : file_(open_file(files, dos_name, access)) {
  if (!file_.lock()) throw machine::FileInUse(file_.path().string());
  // The first case of a new year must not vanish with the file's directory entry.
  if (file_.created()) file_.sync_directory();
}

std::int64_t YearlyDataFile::byte_count() const {
  return static_cast<std::int64_t>(file_.size());
}

int YearlyDataFile::record_count() const {
  const std::uint64_t whole = file_.size() / record_size;
  // Records past the 16-bit record numbers cannot be addressed: they are not counted.
  return static_cast<int>(std::min<std::uint64_t>(whole, most_records));
}

void YearlyDataFile::read(int number, CaseRecord& record) const {
  if (number < 1 || number > record_count()) throw FatalError(machine::bad_record_number);
  const std::size_t got = file_.read_at(offset_of(number), record.bytes.data(), record_size);
  if (got != record_size) throw FatalError(machine::device_io_error, path().string());
}

void YearlyDataFile::read_range(int first, int count, std::vector<CaseRecord>& records) const {
  static_assert(sizeof(CaseRecord) == record_size, "records must lie end to end in memory");
  if (first < 1 || count < 0 || count > record_count() - first + 1) {
    throw FatalError(machine::bad_record_number);
  }
  records.resize(static_cast<std::size_t>(count));
  const std::size_t wanted = static_cast<std::size_t>(count) * record_size;
  const std::size_t got =
      file_.read_at(offset_of(first), reinterpret_cast<char*>(records.data()), wanted);
  if (got != wanted) throw FatalError(machine::device_io_error, path().string());
}

void YearlyDataFile::write(int number, const CaseRecord& record) {
  const int count = record_count();
  if (number < 1 || number > count + 1 || number > most_records) {
    throw FatalError(machine::bad_record_number);
  }
  try {
    file_.write_at(offset_of(number), std::string_view(record.bytes.data(), record_size));
  } catch (const FatalError&) {
    // Never leave half a record behind: cut the file back to its last whole record.
    if (number > count) file_.truncate(offset_of(number));
    throw;
  }
  // The record is on the disk before anything says it was kept.
  file_.sync();
}

YearStoreOpener year_file_opener(const machine::HostFiles& files, std::string_view data_path) {
  return [&files,
          data_path = std::string(data_path)](std::string_view year) -> std::unique_ptr<YearStore> {
    return std::make_unique<YearlyDataFile>(files, yearly_file_name(data_path, year));
  };
}

}  // namespace blotbook::records
