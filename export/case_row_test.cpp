/*
 * Builds case records by hand, turns them into rows with fill_row and compares the text of every
 * column. The tests start from one sample record and then change its status byte or follow it with
 * a blank record in the same row. The expected values stand beside their column names, so a change
 * in the column order fails here as well as a wrong value.
 */
#include "export/case_row.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/case_builder.h"

namespace blotbook::exporter {
namespace {

using records::CaseRecord;
using records::Field;

// A filled case whose name and birth date need decoding, and a remark with a comma.
CaseRecord sample_case() {
  CaseRecord record = testing::filled_case(42);
  record.set_record_number(999);  // never exported: the entry is the record's place
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the A
  // after \xA5 would become part of the escape. The two bytes come out as Ñ and É.
  record.set_field(Field::name,
                   "PE\xA5"
                   "A, JOS\x90");
  record.set_field(Field::date_of_birth, "12.31.61");
  record.set_field(Field::remarks_1, "BOND SET AT $1,500");
  return record;
}

TEST(CaseRow, EveryColumnTakesItsFieldDecodedAndTrimmed) {
  const struct {
    const char* column;
    const char* value;
  } expected[] = {
      {"year", "1991"},
      {"entry", "7"},
      {"status", "active"},
      {"case_number", "C-42"},
      {"name", "PEÑA, JOSÉ"},
      {"date_of_birth", "12.31.61"},
      {"sex", "MALE"},
      {"race", "WHITE"},
      {"street", "42 MAIN STREET"},
      {"city", "SPRINGFIELD"},
      {"state", "TX"},
      {"zip", "75001-1234"},
      {"offense", "THEFT"},
      {"arrest_date", "03.15.91"},
      {"remarks_1", "BOND SET AT $1,500"},
      {"remarks_2", ""},
      {"adjudication", "PENDING TRIAL"},
      {"date_of_birth_iso", "1961-12-31"},
      {"arrest_date_iso", "1991-03-15"},
  };
  // Must hold before the loop, which indexes both tables by the same number.
  ASSERT_EQ(std::size(expected), column_count);
  Row row;
  fill_row(1991, 7, sample_case(), row);
  for (std::size_t i = 0; i < column_count; ++i) {
    EXPECT_EQ(columns[i].name, expected[i].column);
    EXPECT_EQ(row[i], expected[i].value) << expected[i].column;
  }
}

TEST(CaseRow, StatusIsActiveDeletedOrTheByteItself) {
  const struct {
    char status;
    const char* text;
    bool known;
  } cases[] = {
      {'Y', "active", true}, {'N', "deleted", true}, {'X', "X", false},
      {'y', "y", false},     {' ', " ", false},      {'\x82', "é", false},
  };
  Row row;
  for (const auto& test : cases) {
    CaseRecord record = sample_case();
    // Byte 0 of the record is the status that fill_row reads.
    record.bytes[0] = test.status;
    fill_row(1991, 1, record, row);
    EXPECT_EQ(row[2], test.text) << test.status;
    EXPECT_EQ(known_status(test.status), test.known) << test.status;
  }
}

TEST(CaseRow, AReusedRowHoldsOnlyTheLatestCase) {
  Row row;
  fill_row(1991, 1, sample_case(), row);
  CaseRecord blank;
  blank.bytes[0] = 'N';
  // The second case has empty fields and no dates, so text left over from the first would show in
  // columns 3 to 18.
  fill_row(2000, 32767, blank, row);
  EXPECT_EQ(row[0], "2000");
  EXPECT_EQ(row[1], "32767");
  EXPECT_EQ(row[2], "deleted");
  for (std::size_t i = 3; i < column_count; ++i) EXPECT_EQ(row[i], "") << columns[i].name;
}

}  // namespace
}  // namespace blotbook::exporter
