#include "records/yearly_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/console.h"
#include "machine/errors.h"

namespace blotbook::records {
namespace {

using machine::FatalError;

off_t offset_of(int number) {
  return static_cast<off_t>(number - 1) * record_size;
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

YearlyDataFile::YearlyDataFile(const machine::HostFiles& files, std::string_view dos_name,
                               Access access)
    : path_(files.resolve(dos_name)) {
  if (access == Access::read_only) {
    open_for_reading();
    return;
  }
  descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    throw FatalError(errno == ENOENT || errno == ENOTDIR ? machine::path_not_found
                                                         : machine::device_io_error);
  }
}

void YearlyDataFile::open_for_reading() {
  descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) {
    const int error = errno;
    if (error == ENOENT) throw FatalError(machine::file_not_found);
    if (error == EACCES || error == EPERM) throw FatalError(machine::permission_denied);
    throw FatalError(error == ENOTDIR ? machine::path_not_found : machine::device_io_error);
  }
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    throw FatalError(machine::file_not_found);
  }
}

YearlyDataFile::~YearlyDataFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::int64_t YearlyDataFile::byte_count() const {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) throw FatalError(machine::device_io_error);
  return status.st_size;
}

int YearlyDataFile::record_count() const {
  const auto whole = byte_count() / static_cast<std::int64_t>(record_size);
  // Records past the 16-bit record numbers cannot be addressed: they are not counted.
  return static_cast<int>(std::min<std::int64_t>(whole, most_records));
}

void YearlyDataFile::read(int number, CaseRecord& record) const {
  if (number < 1 || number > record_count()) throw FatalError(machine::bad_record_number);
  const ssize_t got = ::pread(descriptor_, record.bytes.data(), record_size, offset_of(number));
  if (got != static_cast<ssize_t>(record_size)) throw FatalError(machine::device_io_error);
}

void YearlyDataFile::read_range(int first, int count, std::vector<CaseRecord>& records) const {
  static_assert(sizeof(CaseRecord) == record_size, "records must lie end to end in memory");
  if (first < 1 || count < 0 || count > record_count() - first + 1) {
    throw FatalError(machine::bad_record_number);
  }
  records.resize(static_cast<std::size_t>(count));
  auto* bytes = reinterpret_cast<char*>(records.data());
  const std::size_t wanted = static_cast<std::size_t>(count) * record_size;
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::pread(descriptor_, bytes + done, wanted - done,
                                offset_of(first) + static_cast<off_t>(done));
    if (got <= 0) throw FatalError(machine::device_io_error);
    done += static_cast<std::size_t>(got);
  }
}

void YearlyDataFile::write(int number, const CaseRecord& record) {
  const int count = record_count();
  if (number < 1 || number > count + 1 || number > most_records) {
    throw FatalError(machine::bad_record_number);
  }
  const ssize_t put = ::pwrite(descriptor_, record.bytes.data(), record_size, offset_of(number));
  if (put != static_cast<ssize_t>(record_size)) {
    const int error = errno;
    // Never leave half a record behind: cut the file back to its last whole record.
    if (number > count && ::ftruncate(descriptor_, offset_of(number)) != 0) {
      throw FatalError(machine::device_io_error);
    }
    const bool no_room = put >= 0 || error == ENOSPC || error == EFBIG || error == EDQUOT;
    throw FatalError(no_room ? machine::disk_full : machine::device_io_error);
  }
}

EntryCheck YearlyDataFile::check_entry(std::string_view answer, CaseRecord& record) const {
  const double value = console::round_half_even(console::numeric_value(answer));
  if (!(value >= 1 && value <= most_records)) return {EntryKind::invalid, 0};
  const auto number = static_cast<std::int16_t>(value);
  if (number > record_count()) return {EntryKind::not_found, number};
  read(number, record);
  return {record.deleted() ? EntryKind::deleted : EntryKind::active, number};
}

}  // namespace blotbook::records
