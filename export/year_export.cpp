/*
 * Streams one year file into a destination in chunks, turning each kept record into a row. The
 * chunk vector and the Row are reused throughout, and odd status bytes are tallied on the way so
 * that one warning can follow the rows. The destination sees begin_year, the rows in entry order,
 * then end_year; an exception cuts that sequence short.
 */
#include "export/year_export.h"

#include <algorithm>
#include <vector>

#include "export/case_row.h"
#include "machine/errors.h"
#include "text/visible_text.h"

namespace blotbook::exporter {
namespace {

using records::CaseRecord;
using records::record_size;

// Records read at once: large enough to keep reads few, small enough to stay in cache.
constexpr int chunk_records = 1024;

struct OddStatuses {
  int count = 0;
  int first_entry = 0;
};

// "blotexport: warning: NAME: ", the year file's name made safe for a terminal.
std::ostream& warning_about(const YearInput& input, std::ostream& warnings) {
  return warnings << "blotexport: warning: " << text::visible_text(input.name) << ": ";
}

// Works from the byte count, because a count of whole records cannot show a partial one. The two
// warnings are independent, so one file can draw both.
void warn_of_whole_records(const YearInput& input, std::ostream& warnings) {
  const std::int64_t bytes = input.file->byte_count();
  const std::int64_t whole = bytes / static_cast<std::int64_t>(record_size);
  const std::int64_t tail = bytes % static_cast<std::int64_t>(record_size);
  if (tail != 0) {
    warning_about(input, warnings)
        << "the last " << tail << " bytes are not a whole record and are not exported\n";
  }
  if (whole > records::most_records) {
    warning_about(input, warnings)
        << "the " << whole - records::most_records << " records past entry "
        << records::most_records << " have no entry number and are not exported\n";
  }
}

void warn_of_statuses(const YearInput& input, const OddStatuses& odd, std::ostream& warnings) {
  if (odd.count == 0) return;
  warning_about(input, warnings) << odd.count << (odd.count == 1 ? " record has" : " records have")
                                 << " a status byte other than Y or N (the first is entry "
                                 << odd.first_entry << "); exported with that byte as the status\n";
}

}  // namespace

void export_year(const YearInput& input, bool deleted, Destination& destination, Progress& progress,
                 std::ostream& warnings) {
  OddStatuses odd;
  try {
    const int count = input.file->record_count();
    destination.begin_year(input.year);
    std::vector<CaseRecord> chunk;
    Row row;
    for (int first = 1; first <= count; first += chunk_records) {
      // Entries are numbered from 1. With 2500 records the chunks start at 1, 1025 and 2049, and
      // the last takes 2500 - 2049 + 1 = 452 records.
      const int size = std::min(chunk_records, count - first + 1);
      input.file->read_range(first, size, chunk);
      for (int i = 0; i < size; ++i) {
        const CaseRecord& record = chunk[static_cast<std::size_t>(i)];
        // Each record counts, so that a slow destination still shows its progress.
        progress.advance(input.name, 1);
        if (record.deleted() && !deleted) continue;
        // Deleted records skipped above are not tallied. The post-increment tests the old count,
        // so only the first odd record sets first_entry: with first at 1025 and i at 2, that is
        // entry 1027.
        if (!known_status(record.bytes[0]) && odd.count++ == 0) odd.first_entry = first + i;
        fill_row(input.year, first + i, record, row);
        destination.add(row, record);
      }
    }
    destination.end_year();
    progress.erase();
    warn_of_whole_records(input, warnings);
  } catch (const machine::FatalError& error) {
    throw ExportError(input.name + ": " + error.what());
  }
  warn_of_statuses(input, odd, warnings);
}

}  // namespace blotbook::exporter
