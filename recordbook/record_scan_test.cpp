/*
 * Scans a year file that needs several batches, comparing numbers and contents with the records
 * written, and checks the bounds of the range read that the scan relies on.
 */
#include "recordbook/record_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/errors.h"
#include "records/yearly_data_file.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

TEST(RecordScanTest, GivesEveryRecordOfTheRangeInOrderAcrossBatches) {
  testing::Scenario<> run;
  std::vector<records::CaseRecord> records;
  // From record 3 on there are 2098 records, which makes batches of 1024, 1024 and 50, so both a
  // full and a short refill are passed.
  for (int n = 1; n <= 2100; ++n) records.push_back(testing::filled_case(n));
  run.write_cases(records);
  const records::YearlyDataFile file(run.machine.files, "ARREST91.DAT");

  RecordScan scan(file, 3, 2100);
  int expected = 3;
  while (scan.next()) {
    ASSERT_EQ(scan.number(), expected);
    ASSERT_EQ(scan.record(), records[static_cast<std::size_t>(expected - 1)]);
    ++expected;
  }
  // The loop alone would also pass if the scan stopped early; 2101 shows that record 2100 was
  // reached.
  EXPECT_EQ(expected, 2101);

  // A last below first is an empty range, and next() returns false without a read.
  RecordScan nothing(file, 1, 0);
  EXPECT_FALSE(nothing.next());
}

TEST(RecordScanTest, RangeBeyondTheLastRecordIsABadRecordNumber) {
  testing::Scenario<> run;
  run.write_cases({testing::filled_case(1), testing::filled_case(2)});
  const records::YearlyDataFile file(run.machine.files, "ARREST91.DAT");
  std::vector<records::CaseRecord> records;
  // Two records from 2 on would need a record 3, and the file has 2.
  EXPECT_THROW(file.read_range(2, 2, records), machine::FatalError);
  EXPECT_THROW(file.read_range(0, 1, records), machine::FatalError);
  file.read_range(1, 2, records);
  EXPECT_EQ(records,
            (std::vector<records::CaseRecord>{testing::filled_case(1), testing::filled_case(2)}));
}

}  // namespace
}  // namespace blotbook::recordbook
