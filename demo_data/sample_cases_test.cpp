/*
 * Lets write_sample_cases replace a file of filler bytes with 36 cases, then reads each one back
 * through YearlyDataFile and checks its stored bytes. Deleted cases and distinct names are tallied
 * on the way and judged after the loop.
 */
#include "demo_data/sample_cases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/yearly_data_file.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace blotbook::demo_data {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(SampleCases, WritesNumberedCasesInTheStoredFormsReplacingTheOldFile) {
  blotbook::testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  // The old file is 100 records long, so a writer that overwrote only the front would leave a
  // record count of 100 instead of 36.
  directory.write("ARREST91.DAT", std::string(100 * records::record_size, 'Z'));
  write_sample_cases(files, "ARREST91.DAT", 36);

  records::YearlyDataFile file(files, "ARREST91.DAT");
  ASSERT_EQ(file.record_count(), 36);
  const std::set<std::string> sexes{"MALE", "FEMALE", "NONE"};
  const std::set<std::string> races{"WHITE",           "BLACK",    "HISPANIC",
                                    "AMERICAN INDIAN", "ORIENTAL", "OTHER"};
  std::set<std::string> names;
  int deleted = 0;
  for (int number = 1; number <= 36; ++number) {
    SCOPED_TRACE(number);
    records::CaseRecord record;
    file.read(number, record);
    EXPECT_TRUE(record.bytes[0] == 'Y' || record.bytes[0] == 'N');
    deleted += record.deleted() ? 1 : 0;
    // Numbers up to 36 fit in byte 1 alone, so byte 2 must be 0.
    EXPECT_EQ(static_cast<unsigned char>(record.bytes[1]), number);
    EXPECT_EQ(record.bytes[2], 0);
    EXPECT_EQ(record.field(records::Field::record_number).substr(2), "  ");
    EXPECT_EQ(sexes.count(trimmed(record.field(records::Field::sex))), 1U);
    EXPECT_EQ(races.count(trimmed(record.field(records::Field::race))), 1U);
    EXPECT_EQ(record.field(records::Field::date_of_arrest).substr(6), "91");
    // The scan starts at byte 5, past the status and number bytes, and finds lower-case letters in
    // the text fields.
    for (const char character : std::string(record.bytes.data(), records::record_size).substr(5)) {
      EXPECT_FALSE(character >= 'a' && character <= 'z');
    }
    names.insert(record.field(records::Field::name));
  }
  EXPECT_GE(deleted, 2);
  EXPECT_LT(deleted, 6);
  EXPECT_GT(names.size(), 30U);
}

}  // namespace
}  // namespace blotbook::demo_data
