/*
 * Walks a range of records through a batch that is refilled from the store when it is used up.
 */
#include "recordbook/record_scan.h"

#include <algorithm>

namespace blotbook::recordbook {

RecordScan::RecordScan(const records::YearStore& year, int first, int last)
    : year_(year), last_(last), batch_first_(first) {}

bool RecordScan::next() {
  // Written as a sum because size() - 1 would wrap round while the batch is still empty.
  if (position_ + 1 < batch_.size()) {
    ++position_;
    return true;
  }
  // The empty first batch makes this the start of the range; 3 to 2100 is read from 3, 1027 and
  // 2051.
  const int first = batch_first_ + static_cast<int>(batch_.size());
  if (first > last_) return false;
  year_.read_range(first, std::min(batch_records, last_ - first + 1), batch_);
  batch_first_ = first;
  position_ = 0;
  return true;
}

}  // namespace blotbook::recordbook
