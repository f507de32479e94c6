#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "department/department_database.h"
#include "records/year_store.h"

namespace blotbook::department {

// What the department store keeps for a run: the server's process that last held a claim
// on the run's connection, if any, whose claim is this program's to take over, and the
// officer's year opened last, as of the year's change mark.
struct KeptYear {
  std::string backend;
  std::string year;
  // The mark the records are as of; negative when none are kept.
  long long mark = -1;
  std::vector<records::CaseRecord> records;
};

// The officer's own cases of one year in the department database, entries numbered from
// 1 as in his year file, the officer being the login role. It holds the year's claim
// (blotbook.claim_year) for as long as it is open, on the run's connection, so the server
// frees it if the program dies. Opening it claims the year and reads its change mark in
// one statement: the year kept as of that mark is used as it is, one kept as of an earlier
// mark takes only the rows changed since. Each write is one call of blotbook.write_case,
// committed before it returns, which gives the new mark. The claim is given up without
// waiting for the answer. A connection lost before a write is opened again, the year
// claimed again and the write sent once more, which changes nothing where the first one
// was committed.
class DepartmentYearStore final : public records::YearStore {
 public:
  // Claims the year (machine::FileInUse when another program of the officer holds it) and
  // brings what `kept` holds of it up to date.
  DepartmentYearStore(std::shared_ptr<DepartmentDatabase> database, std::shared_ptr<KeptYear> kept,
                      std::string year, std::string name);
  ~DepartmentYearStore() override;

  int record_count() const override { return static_cast<int>(kept_->records.size()); }
  void read(int number, records::CaseRecord& record) const override;
  void read_range(int first, int count, std::vector<records::CaseRecord>& records) const override;
  void write(int number, const records::CaseRecord& record) override;
  std::string name() const override { return name_; }

 private:
  // Claims the year on the connection, opened again when it was lost: the open statement's
  // row, whose claim column says whether it was claimed.
  DepartmentDatabase::Result claim();
  void bring_up_to(long long mark, int entries);
  // Reads the rows changed after `after` up to `up_to` into what is kept; false when they
  // do not fit it (a changed row past the next entry). `whole`: a read of every row, whose
  // rows must come as entries 1, 2, 3...
  bool read_changes(long long after, long long up_to, bool whole);
  // Hands each row changed after `after` up to `up_to` to `row`: its entry and record.
  void read_changed_rows(
      long long after, long long up_to,
      const std::function<void(const std::string& entry, std::optional<records::CaseRecord>)>& row);
  // After the link went during the write of the case: the year claimed again, whether the
  // case went in before it went (the year's mark then in `mark`). The fatal stop, the case
  // not written, when another program of the officer held the year or wrote it meanwhile.
  bool written_before_the_loss(int number, const records::CaseRecord& record, long long& mark);

  // Kept open while the store is, whatever becomes of the opener.
  std::shared_ptr<DepartmentDatabase> database_;
  std::shared_ptr<KeptYear> kept_;
  std::string year_;
  std::string name_;
};

// The opener of the years of the department database at a URI, all on one connection
// kept for the run, its waits ended as `wait` says. Refuses (machine::FatalError) a URI
// that holds a password.
records::YearStoreOpener department_year_opener(const std::string& uri,
                                                machine::OutsideWait wait = {});

}  // namespace blotbook::department
