#pragma once

#include <memory>
#include <string>
#include <vector>

#include "department/department_database.h"
#include "records/year_store.h"

namespace blotbook::department {

// The officer's own cases of one year in the department database, entries numbered from
// 1 as in his year file, the officer being the login role. It holds an advisory lock on
// the officer and year for as long as it is open, on the run's connection, so the server
// frees it if the program dies. The year is read in one statement as it opens; each
// write is one statement, committed before it returns.
class DepartmentYearStore final : public records::YearStore {
 public:
  // Takes the lock (machine::FileInUse when another program holds it) and reads the year.
  DepartmentYearStore(std::shared_ptr<DepartmentDatabase> database, std::string year,
                      std::string name);
  ~DepartmentYearStore() override;

  int record_count() const override { return static_cast<int>(records_.size()); }
  void read(int number, records::CaseRecord& record) const override;
  void read_range(int first, int count, std::vector<records::CaseRecord>& records) const override;
  void write(int number, const records::CaseRecord& record) override;
  std::string name() const override { return name_; }

 private:
  void read_year();

  // Kept open while the store is, whatever becomes of the opener.
  std::shared_ptr<DepartmentDatabase> database_;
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
