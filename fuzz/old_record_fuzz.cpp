// The old-record conversion on any old-file bytes: every whole old record becomes the new
// record of the same number, a partial one at the end is left out, the old file is only read.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "converter/conversion.h"
#include "converter/old_record.h"
#include "fuzz/file_guard.h"
#include "fuzz/scratch_directory.h"
#include "records/case_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace blotbook;
  const std::string old_bytes(reinterpret_cast<const char*>(data), size);
  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  scratch.disk.add_file("/drives/C/ARREST91.DAT", old_bytes);

  std::uintmax_t count = 0;
  {
    converter::Conversion conversion(
        scratch.files, {"C:\\ARREST91.DAT", "c:\\arrest91.tmp", "D:\\ARREST91.DAT", {}});
    count = conversion.convert();
  }
  if (count != converter::old_record_count(size) || count != size / converter::old_record_size) {
    std::abort();
  }
  const std::string converted = scratch.disk.file("/drives/C/arrest91.tmp").value_or("");
  if (converted.size() != count * records::record_size) std::abort();
  for (std::uintmax_t i = 0; i < count; ++i) {
    converter::OldRecord old;
    std::memcpy(old.data(), data + i * converter::old_record_size, converter::old_record_size);
    records::CaseRecord record = converter::converted_record_template();
    converter::put_old_fields(old, record);
    if (std::memcmp(converted.data() + i * records::record_size, record.bytes.data(),
                    records::record_size) != 0) {
      std::abort();
    }
  }
  if (scratch.disk.file("/drives/C/ARREST91.DAT") != old_bytes) std::abort();
  if (scratch.disk.open_handles() != 0) std::abort();
  return 0;
}
