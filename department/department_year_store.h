#pragma once

#include <memory>
#include <string>
#include <vector>

#include "department/department_database.h"
#include "records/year_store.h"

namespace blotbook::department {

// The officer's own cases of one year in the department database, entries numbered from
// 1 as in his year file, the officer being the login role. It holds the year's claim
// (blotbook.claim_year) for as long as it is open, on the run's connection, so the server
// frees it if the program dies. The year is read in one statement as it opens; each
// write is one call of blotbook.write_case, committed before it returns. A connection
// lost before a write is opened again, the year claimed again and the write sent once
// more, which changes nothing where the first one was committed.
class DepartmentYearStore final : public records::YearStore {
 public:
  // Claims the year (machine::FileInUse when another program of the officer holds it) and
  // reads it. `backend` is the server's process that last held a claim on this connection
  // for the run, if any, whose claim is this program's to take over; kept up to date.
  DepartmentYearStore(std::shared_ptr<DepartmentDatabase> database,
                      std::shared_ptr<std::string> backend, std::string year, std::string name);
  ~DepartmentYearStore() override;

  int record_count() const override { return static_cast<int>(records_.size()); }
  void read(int number, records::CaseRecord& record) const override;
  void read_range(int first, int count, std::vector<records::CaseRecord>& records) const override;
  void write(int number, const records::CaseRecord& record) override;
  std::string name() const override { return name_; }

 private:
  // Claims the year on the connection, opened again when it was lost; false when another
  // program of the officer holds it.
  bool claim();
  void read_year();

  // Kept open while the store is, whatever becomes of the opener.
  std::shared_ptr<DepartmentDatabase> database_;
  std::shared_ptr<std::string> backend_;
  std::string year_;
  std::string name_;
  std::vector<records::CaseRecord> records_;
};

// The opener of the years of the department database at a URI, all on one connection
// kept for the run, its waits ended as `wait` says. Refuses (machine::FatalError) a URI
// that holds a password.
records::YearStoreOpener department_year_opener(const std::string& uri,
                                                machine::OutsideWait wait = {});

}  // namespace blotbook::department
