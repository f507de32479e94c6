#include "converter/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "converter/host_file.h"
#include "converter/old_record.h"
#include "machine/errors.h"
#include "records/case_record.h"

namespace blotbook::converter {
namespace {

using machine::FatalError;
using records::CaseRecord;

static_assert(sizeof(OldRecord) == old_record_size);
static_assert(sizeof(records::CaseRecord) == records::record_size);

// Records moved per read and per write: about a megabyte of old records at a time.
constexpr std::size_t block_records = 4096;

std::uintmax_t file_length(const Descriptor& file) {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw FatalError(machine::device_io_error);
  return static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
}

// Reads up to size bytes; fewer only at the end of the file.
std::size_t read_block(const Descriptor& file, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(file.get(), data + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FatalError(machine::device_io_error);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

std::uintmax_t convert_file(const machine::HostFiles& files, std::string_view old_name,
                            std::string_view temporary_name) {
  const std::filesystem::path old_path = files.resolve(old_name);
  const std::filesystem::path temporary_path = files.resolve(temporary_name);

  const Descriptor old_file = open_file(old_path, O_RDONLY | O_CREAT);
  const Descriptor temporary_file = open_file(temporary_path, O_WRONLY | O_CREAT | O_TRUNC);

  const std::uintmax_t count = old_record_count(file_length(old_file));
  std::vector<OldRecord> old_records(block_records);
  std::vector<records::CaseRecord> new_records(block_records);
  std::uintmax_t converted = 0;
  while (converted < count) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(block_records, count - converted));
    const std::size_t got = read_block(old_file, reinterpret_cast<char*>(old_records.data()),
                                       wanted * old_record_size) /
                            old_record_size;
    for (std::size_t i = 0; i < got; ++i) convert_record(old_records[i], new_records[i]);
    std::size_t written = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(new_records.data()),
                                 got * records::record_size);
    if (const char* failure = write_all(temporary_file, bytes, written)) {
      // Never leave half a record behind; a device that cannot be cut holds no file.
      const std::uintmax_t whole = converted + written / records::record_size;
      std::error_code ignored;
      std::filesystem::resize_file(temporary_path, whole * records::record_size, ignored);
      throw FatalError(failure);
    }
    converted += got;
    if (got < wanted) break;  // the old file grew shorter while it was read
  }
  return converted;
}

}  // namespace blotbook::converter
