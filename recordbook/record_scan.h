#pragma once

#include <vector>

#include "records/case_record.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// Reads records first to last in record order, many at a time, so a pass over a whole
// year costs a few large reads instead of one small read per record.
class RecordScan {
 public:
  RecordScan(const records::YearStore& year, int first, int last);

  // Moves to the next record; false once the last one has been passed.
  bool next();
  // The record moved to and its number.
  const records::CaseRecord& record() const { return batch_[position_]; }
  int number() const { return batch_first_ + static_cast<int>(position_); }

 private:
  static constexpr int batch_records = 1024;

  const records::YearStore& year_;
  int last_;
  int batch_first_;
  std::vector<records::CaseRecord> batch_;
  std::size_t position_ = 0;
};

}  // namespace blotbook::recordbook
