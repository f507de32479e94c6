#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/case_record.h"

namespace blotbook::records {

// What either program says when another one holds the year.
inline constexpr std::string_view year_in_use =
    "THIS YEAR'S FILE IS IN USE BY ANOTHER PROGRAM -- TRY AGAIN LATER";

// One year's cases as the operations see them, wherever the year is kept: whole records
// addressed by number from 1. An open store holds the year's lock, one writer per year,
// until it is destroyed: it is closed by scope, on every way out.
class YearStore {
 public:
  YearStore(const YearStore&) = delete;
  YearStore& operator=(const YearStore&) = delete;
  virtual ~YearStore() = default;

  // Number of records, at most the 32767 that record numbers reach.
  virtual int record_count() const = 0;
  // Whether the year already holds as many records as the record numbers can address.
  bool full() const { return record_count() >= most_records; }

  // Reads record n (1 <= n <= record count) into the record.
  virtual void read(int number, CaseRecord& record) const = 0;
  // Reads records first to first + count - 1 (all within the record count); `records`
  // then holds exactly them, in order.
  virtual void read_range(int first, int count, std::vector<CaseRecord>& records) const = 0;
  // Writes record n (1 <= n <= record count + 1, never past 32767; count + 1 appends),
  // kept for good before it returns. A failed write stops the program (FatalError) with
  // the record either written whole or not at all.
  virtual void write(int number, const CaseRecord& record) = 0;

  // What the store is called in messages.
  virtual std::string name() const = 0;

 protected:
  YearStore() = default;
};

// Opens the store of a year as typed, of the data path the opener was made for, taking its
// lock: throws machine::FileInUse when another program holds it.
using YearStoreOpener = std::function<std::unique_ptr<YearStore>(std::string_view year)>;

// Whether a data path is a PostgreSQL connection URI, whose database keeps the years,
// rather than the place of the year files.
inline bool is_database_uri(std::string_view data_path) {
  return data_path.starts_with("postgresql://") || data_path.starts_with("postgres://");
}

}  // namespace blotbook::records
