/*
 * Finds out at each wait of the program whether the year's file could be opened, by really opening
 * it for reading, and keeps the answer beside the screen shown, for tests to search by screen text
 * afterwards.
 */
#include "testing/year_watching_machine.h"

#include "machine/errors.h"
#include "records/yearly_data_file.h"

namespace blotbook::testing {

bool year_free(const machine::HostFiles& files, std::string_view dos_name) {
  if (!files.exists(dos_name)) return true;
  try {
    const records::YearlyDataFile reader(files, dos_name,
                                         records::YearlyDataFile::Access::read_only);
    // The reader is destroyed on return, so the probe does not itself keep the year open. Errors
    // other than FileInUse pass through to the test.
    return true;
  } catch (const machine::FileInUse&) {
    return false;
  }
}

void YearWatchingMachine::idle(std::optional<std::chrono::milliseconds> timeout) {
  const bool free = year_free(files, year_file);
  // Repeated waits with the same screen and the same answer make one entry; a change in either
  // starts another.
  if (waits.empty() || waits.back().screen != screen || waits.back().year_free != free) {
    waits.push_back({screen, free});
  }
  RecordingMachine::idle(timeout);
}

std::optional<bool> YearWatchingMachine::year_free_showing(int row, int column,
                                                           std::string_view text) const {
  for (auto wait = waits.rbegin(); wait != waits.rend(); ++wait) {
    if (text_at(wait->screen, row, column, static_cast<int>(text.size())) == text) {
      return wait->year_free;
    }
  }
  return std::nullopt;
}

}  // namespace blotbook::testing
