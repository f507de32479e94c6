/*
 * Builds a year of cases that are hard to export and checks that exporting year files to a
 * database can be repeated. The check writes two year files into a temporary directory, exports
 * both twice through run_export and compares what the caller's query returns, then exports a
 * shorter second year. The expected rows depend on the order of awkward_cases, because a case's
 * place in its year file is its entry number.
 */
#include "testing/export_checks.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "demo_data/sample_cases.h"
#include "export/blotexport_program.h"
#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {

using records::Field;

std::vector<records::CaseRecord> awkward_cases() {
  std::vector<records::CaseRecord> cases;
  records::CaseRecord quoted = filled_case(1);
  quoted.set_field(Field::name, "O\"BRIEN, PAT \"THE KID\"");
  // Byte 90 hex is É in code page 437, and the database is expected to hold it decoded.
  quoted.set_field(Field::city, "SAN JOS\x90");
  quoted.set_field(Field::remarks_1, "=1+2");
  quoted.set_field(Field::remarks_2, "-5 @HOME, \"ALWAYS\"");
  cases.push_back(quoted);

  records::CaseRecord empty;  // every field blank
  empty.bytes[0] = 'Y';
  cases.push_back(empty);

  // Entry 3 is left out of an export without --deleted, so the entries in the database go from 2
  // to 4.
  records::CaseRecord deleted = filled_case(3, 'N');
  deleted.set_field(Field::name, "DELETED, GONE");
  cases.push_back(deleted);

  records::CaseRecord drawn = filled_case(4);
  // The check expects the leading blanks to survive, the trailing ones to go, and the box-drawing
  // and accented bytes to arrive as Unicode.
  drawn.set_field(Field::name, "  \xC9\xCD\xBB NI\xA5O \x81\xE1  ");
  drawn.set_field(Field::offense, "\"");
  drawn.set_field(Field::date_of_birth, "02.29.93");  // 1893 had no 29 February
  cases.push_back(drawn);

  cases.push_back(filled_case(5, 'X'));
  return cases;
}

int run_export(const std::vector<std::string>& arguments, std::ostream& errors) {
  machine::HostFiles files = testing::files_on_host();
  std::ostringstream output;
  const int status = exporter::run_blotexport(arguments, files, output, errors, false);
  std::cout << output.str();
  return status;
}

namespace {

int active_cases(const machine::HostFiles& files, const std::string& year_file) {
  const records::YearlyDataFile file(files, year_file, records::YearlyDataFile::Access::read_only);
  std::vector<records::CaseRecord> cases;
  // Entries count from 1, so this range covers the whole file.
  file.read_range(1, file.record_count(), cases);
  int active = 0;
  for (const auto& record : cases) active += record.deleted() ? 0 : 1;
  return active;
}

}  // namespace

void expect_repeatable_database_export(const std::vector<std::string>& destination,
                                       const Query& query) {
  TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  demo_data::write_sample_cases(files, "ARREST91.DAT", 36);
  directory.write("ARREST92.DAT", year_file_bytes(awkward_cases()));
  std::vector<std::string> arguments = destination;
  arguments.push_back((directory.path() / "ARREST91.DAT").string());
  arguments.push_back((directory.path() / "ARREST92.DAT").string());
  for (int run = 1; run <= 2; ++run) ASSERT_EQ(run_export(arguments), 0) << "run " << run;

  const int active_1991 = active_cases(files, "ARREST91.DAT");
  // The awkward year has five cases; without the deleted one, four rows remain. Case 5 counts,
  // since its unknown status is not a deletion. Had the second run added rows instead of replacing
  // them, both counts would be doubled.
  EXPECT_EQ(query("SELECT year, count(*) FROM cases GROUP BY year ORDER BY year"),
            "1991|" + std::to_string(active_1991) + "\n1992|4\n");
  EXPECT_EQ(query("SELECT count(*) FROM (SELECT year, entry FROM cases GROUP BY year, entry "
                  "HAVING count(*) > 1) AS twice"),
            "0\n");
  EXPECT_EQ(query("SELECT name, city FROM cases WHERE year = 1992 AND entry IN (1, 4) ORDER BY "
                  "entry"),
            "O\"BRIEN, PAT \"THE KID\"|SAN JOSÉ\n  ╔═╗ NIÑO üß|SPRINGFIELD\n");
  // The coalesce makes a missing date visible as "none": entry 4's impossible birth date gives no
  // ISO date, while its arrest date still converts. The brackets tell an empty remark from a NULL
  // one, which would make the whole concatenation NULL.
  EXPECT_EQ(query("SELECT entry, status, coalesce(CAST(date_of_birth_iso AS text), 'none'), "
                  "coalesce(CAST(arrest_date_iso AS text), 'none'), '[' || remarks_2 || ']' "
                  "FROM cases WHERE year = 1992 AND entry IN (2, 4, 5) ORDER BY entry"),
            "2|active|none|none|[]\n4|active|none|1991-03-15|[]\n5|X|1961-01-02|1991-03-15|[]\n");

  // A shorter 1992 replaces that year's rows and leaves 1991 as it was.
  directory.write("ARREST92.DAT", year_file_bytes({filled_case(1)}));
  arguments = destination;
  arguments.push_back("--deleted");
  arguments.push_back((directory.path() / "ARREST92.DAT").string());
  ASSERT_EQ(run_export(arguments), 0);
  EXPECT_EQ(query("SELECT year, count(*) FROM cases GROUP BY year ORDER BY year"),
            "1991|" + std::to_string(active_1991) + "\n1992|1\n");
}

}  // namespace blotbook::testing
