/*
 * Checks the bytes that print_cases sends to the printer. listing_line_by_line builds the expected
 * listing one tab or text at a time, and the first test compares it with what the scripted machine
 * received for page breaks, deleted cases, overlong headings and control characters. The second
 * test prints a thousand cases through a machine that counts printer writes. Both store their
 * cases in the scenario's files before they open the year file.
 */
#include "recordbook/printed_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/printer_lines.h"
#include "recordbook/printed_listing.h"
#include "records/yearly_data_file.h"
#include "testing/case_table.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

using records::CaseRecord;
using records::Field;

// The listing as the printer's line rules give it, one print operation at a time: the
// reference for the laid-out pages.
std::string listing_line_by_line(const std::string& date, const std::string& year,
                                 const std::string& owner, const std::vector<CaseRecord>& records,
                                 int first, int last) {
  console::PrinterLines lines;
  int page = 1;
  // The page counter lives outside the lambda and rises with each heading, so a page's number
  // follows the headings printed, not the record numbers.
  const auto header = [&] {
    lines.tab(20);
    lines.text("***   ACTIVE ARREST CASES FOR ");
    lines.text(year);
    lines.text("   ***", true);
    lines.end_line();
    lines.tab(2);
    lines.text(owner);
    lines.text("'s Listing As Of ");
    lines.text(date);
    lines.tab(70);
    lines.text("PAGE");
    lines.number(page++, true);
    lines.end_line();
  };
  const auto field_at = [&](int column, const CaseRecord& record, Field field) {
    lines.tab(column);
    lines.text(record.field(field));
  };
  const auto labelled = [&](std::string_view label, const CaseRecord& record, Field field) {
    lines.tab(5);
    lines.text(label);
    field_at(25, record, field);
    lines.end_line();
  };
  header();
  for (int n = first; n <= last; ++n) {
    const CaseRecord& record = records[static_cast<std::size_t>(n - 1)];
    // A deleted case skips the page-break and last-case steps below as well. With 4 deleted, cases
    // 1, 2, 3, 5, 6, 7 and 8 share page 1; with 9 deleted as the last number, no closing form feed
    // follows.
    if (record.deleted()) continue;
    lines.tab(3);
    lines.text("RECORD # ");
    lines.number(n, true);
    labelled("Case Number:", record, Field::case_number);
    labelled("Defendant's Name:", record, Field::name);
    lines.tab(5);
    lines.text("Date Of Birth:");
    field_at(25, record, Field::date_of_birth);
    lines.tab(38);
    lines.text("Sex:");
    field_at(43, record, Field::sex);
    lines.tab(51);
    lines.text("Race:");
    field_at(57, record, Field::race);
    lines.end_line();
    labelled("Street Address:", record, Field::street_address);
    labelled("City:", record, Field::city);
    labelled("State:", record, Field::state);
    labelled("ZIP:", record, Field::zip);
    labelled("Offense:", record, Field::offense);
    labelled("Date Of Arrest:", record, Field::date_of_arrest);
    labelled("Remarks:", record, Field::remarks_1);
    field_at(25, record, Field::remarks_2);
    lines.end_line();
    labelled("Adjudication:", record, Field::adjudication);
    lines.end_line();
    // Pages break after record numbers divisible by four, not after four printed cases: a listing
    // from 3 to 9 has 3 and 4 on page 1, 5 to 8 on page 2 and 9 on page 3.
    if (n % 4 == 0) {
      lines.text("\f");
      header();
    }
    // When the last number is a multiple of four both steps run: 1 to 8 ends with a form feed, the
    // heading of page 3 and another form feed.
    if (n == last) lines.text("\f");
  }
  return lines.bytes();
}

TEST(PrintedPagesTest, SameBytesAsThePrinterLinesOneOperationAtATime) {
  // Control characters take no position, so the tabs after these two fields go further.
  CaseRecord odd_birth = testing::filled_case(3);
  odd_birth.set_field(Field::date_of_birth, "\t1.02.6\f");
  CaseRecord odd_sex = testing::filled_case(3);
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  odd_sex.set_field(Field::sex, std::string("\0MALE\x82", 6));
  // Elsewhere they are followed by the line's end and change nothing after them.
  CaseRecord odd_names = testing::filled_case(3);
  odd_names.set_field(Field::name, "TAB\tFORM\fFEED \x82\xe9");
  odd_names.set_field(Field::race, std::string("\0WHITE", 6));
  odd_names.set_field(Field::remarks_2, "\x1b[0m");
  // A 41-letter owner name fills columns 2 to 42, the 17 characters after it 43 to 59 and the
  // ten-character date 60 to 69, so PAGE still fits at column 70. One letter more and the date
  // covers that column too.
  const struct {
    const char* what;
    std::string year, owner;
    std::set<int> deleted_numbers;
    CaseRecord third;
    int first, last;
  } cases[] = {
      {"page breaks", "1991", "JOHN SMITH", {}, testing::filled_case(3), 3, 9},
      {"a page of only its header", "1991", "JOHN SMITH", {}, testing::filled_case(3), 1, 8},
      {"deleted cases", "1991", "JOHN SMITH", {4, 9}, testing::filled_case(3), 1, 9},
      {"owner name to column 69", "1991", std::string(41, 'O'), {}, testing::filled_case(3), 1, 5},
      {"owner name to column 70", "1991", std::string(42, 'O'), {}, testing::filled_case(3), 1, 5},
      {"owner name past column 80",
       "1991",
       std::string(85, 'O'),
       {},
       testing::filled_case(3),
       1,
       5},
      {"long year", std::string(70, '1'), "JOHN SMITH", {}, testing::filled_case(3), 1, 5},
      {"control characters in Date of birth", "1991", "JOHN SMITH", {}, odd_birth, 1, 5},
      {"control characters in Sex", "1991", "JOHN SMITH", {}, odd_sex, 1, 5},
      {"control characters before a line end", "1991", "JOHN SMITH", {}, odd_names, 1, 5},
  };
  testing::for_each_case(cases, [&](const auto& c) {
    std::vector<CaseRecord> records;
    // Ten cases are stored but no listing goes past 9, so printing beyond the last number would
    // show as a difference.
    for (int n = 1; n <= 10; ++n) {
      const CaseRecord record = n == 3 ? c.third : testing::filled_case(n);
      records.push_back(c.deleted_numbers.contains(n) ? testing::deleted(record) : record);
    }
    testing::Scenario<> run;
    run.write_cases(records);
    run.session.working_year.year = c.year;
    run.session.settings.owner_first_part = c.owner;
    const std::string expected =
        listing_line_by_line(run.session.console.date(), c.year, run.session.settings.owner_name(),
                             records, c.first, c.last);

    // The file name stays the same for each case; the year text under test reaches only the
    // heading.
    const records::YearlyDataFile year(run.machine.files, "ARREST91.DAT");
    print_cases(run.session, year, c.first, c.last);
    EXPECT_EQ(run.machine.printed, expected);
  });
}

class WriteCountingMachine : public testing::ScriptedMachine {
 public:
  using ScriptedMachine::ScriptedMachine;
  void printer_write(std::string_view bytes) override {
    ++writes;
    // Passing the bytes on keeps the base machine's record of the printed text and jobs, which the
    // test also reads.
    ScriptedMachine::printer_write(bytes);
  }
  int writes = 0;
};

TEST(PrintedPagesTest, LongListingGoesOutInLargeBlocksAsOneJob) {
  testing::Scenario<WriteCountingMachine> run;
  std::vector<CaseRecord> records;
  for (int n = 1; n <= 1000; ++n) records.push_back(testing::filled_case(n));
  run.write_cases(records);
  const records::YearlyDataFile year(run.machine.files, "ARREST91.DAT");
  print_cases(run.session, year, 1, 1000);
  // The size check gives the write limit its meaning: more than 700,000 bytes in at most four
  // writes is over 175,000 bytes a write on average.
  EXPECT_GT(run.machine.printed.size(), 700'000u);
  EXPECT_EQ(run.machine.print_jobs, std::vector<std::string>{run.machine.printed});
  EXPECT_LE(run.machine.writes, 4);
}

}  // namespace
}  // namespace blotbook::recordbook
