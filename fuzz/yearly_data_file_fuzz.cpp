// The yearly data file on any bytes: counting records, the entry check, reading ranges,
// and the screen and printed listings of its records. Reading never changes the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "fuzz/file_guard.h"
#include "fuzz/input_bytes.h"
#include "fuzz/scratch_directory.h"
#include "machine/errors.h"
#include "recordbook/case_display.h"
#include "recordbook/entry_selection.h"
#include "recordbook/printed_listing.h"
#include "recordbook/session.h"
#include "records/yearly_data_file.h"
#include "testing/scripted_machine.h"

namespace {

using namespace blotbook;

// Cases shown on the screen one after the other, enough to reach every path of the display.
constexpr int most_cases_shown = 8;

bool same_record(const std::string& bytes, int number, const records::CaseRecord& record) {
  const std::size_t offset = static_cast<std::size_t>(number - 1) * records::record_size;
  return std::memcmp(bytes.data() + offset, record.bytes.data(), records::record_size) == 0;
}

// The typed entry number is within the record numbers; one that exists is read whole.
void check_entry(const records::YearlyDataFile& file, const std::string& bytes,
                 const std::string& answer) {
  const std::optional<std::int16_t> number = recordbook::typed_entry_number(answer);
  if (!number || *number > file.record_count()) return;
  if (*number < 1) std::abort();
  records::CaseRecord record;
  file.read(*number, record);
  if (!same_record(bytes, *number, record)) std::abort();
}

void list(recordbook::Session& session, const records::YearStore& year, int count, int first,
          int last) {
  std::vector<records::CaseRecord> all;
  year.read_range(1, count, all);
  for (int number = 1; number <= std::min(count, most_cases_shown); ++number) {
    recordbook::show_case(session.console, number, all[static_cast<std::size_t>(number - 1)]);
  }
  recordbook::print_cases(session, year, first, last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::string answer = input.text(input.byte() % 16);
  const int first_choice = input.byte();
  const int last_choice = input.byte();
  const std::string bytes = input.rest();

  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  scratch.disk.add_file("/work/ARREST91.DAT", bytes);

  testing::ScriptedMachine machine(scratch.disk, fuzz::ScratchDirectory::work, scratch.drives);
  console::Console console(machine);
  recordbook::Session session(console, {}, records::year_file_opener(machine.files, ""));
  session.working_year = {"1991", true, false};
  {
    const records::YearlyDataFile file(machine.files, "ARREST91.DAT");
    const int count = file.record_count();
    const auto whole = static_cast<int>(bytes.size() / records::record_size);
    if (count != std::min(whole, records::most_records)) std::abort();
    check_entry(file, bytes, answer);
    std::vector<records::CaseRecord> range;
    if (count > 0) {
      const int first = first_choice % count + 1;
      const int last = first + last_choice % (count - first + 1);
      file.read_range(first, last - first + 1, range);
      for (int number = first; number <= last; ++number) {
        if (!same_record(bytes, number, range[static_cast<std::size_t>(number - first)])) {
          std::abort();
        }
      }
      list(session, file, count, first, last);
    }
  }  // closed before its bytes are compared
  if (scratch.disk.file("/work/ARREST91.DAT") != bytes) std::abort();
  return 0;
}
