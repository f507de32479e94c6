// The CSV export read back by a real CSV parser: Python's csv module.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo_data/sample_cases.h"
#include "export/case_row.h"
#include "export/columns.h"
#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/export_checks.h"
#include "testing/files_on_host.h"
#include "testing/host_command.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {
namespace {

// Every record of the file as Python's strict csv reader finds it, header first.
std::vector<std::vector<std::string>> parsed_by_python(const std::string& csv_file) {
  // newline='' hands the line ends to the csv reader untranslated, and strict=True makes the
  // reader raise an error on malformed quoting, which ends Python with a nonzero status. The
  // records travel back as JSON because a field may itself hold commas, quotes and letters outside
  // ASCII.
  const HostCommandResult python =
      run_host_command({"python3", "-c",
                        "import csv, json, sys\n"
                        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                        "    print(json.dumps(list(csv.reader(f, strict=True))))\n",
                        csv_file});
  // Status 127 is the usual sign that the command was not found. SetUp skips the test on the same
  // status.
  if (python.exit_status == 127) return {};
  EXPECT_EQ(python.exit_status, 0);
  // The EXPECT above does not leave the function, so after a failed run output that is not JSON
  // makes parse throw, and the test fails there.
  return nlohmann::json::parse(python.output).get<std::vector<std::vector<std::string>>>();
}

std::vector<std::string> header() {
  std::vector<std::string> names;
  for (const auto& column : exporter::columns) names.emplace_back(column.name);
  return names;
}

// The rows that the file's records make, deleted cases included.
std::vector<std::vector<std::string>> rows_of(const std::string& year_file, int year) {
  machine::HostFiles files = testing::files_on_host();
  const records::YearlyDataFile file(files, year_file, records::YearlyDataFile::Access::read_only);
  std::vector<records::CaseRecord> cases;
  // Records are numbered from 1 in the file but from 0 in the vector, hence the + 1 below:
  // cases[0] becomes entry 1.
  file.read_range(1, file.record_count(), cases);
  std::vector<std::vector<std::string>> rows;
  exporter::Row row;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    exporter::fill_row(year, static_cast<int>(i) + 1, cases[i], row);
    rows.emplace_back(row.begin(), row.end());
  }
  return rows;
}

class ExportCsvParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run_host_command({"python3", "-c", ""}).exit_status == 127) GTEST_SKIP() << "no python3";
  }

  std::string path(const char* name) const { return (directory.path() / name).string(); }

  TemporaryDirectory directory;
};

TEST_F(ExportCsvParserTest, PythonFindsEveryFieldOfTheAwkwardYear) {
  directory.write("ARREST92.DAT", year_file_bytes(awkward_cases()));
  ASSERT_EQ(run_export({"--deleted", "--output", path("cases.csv"), path("ARREST92.DAT")}), 0);
  const auto records = parsed_by_python(path("cases.csv"));
  // One header and five cases; the indexes below rely on this count, so a wrong one stops the
  // test.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0], header());
  for (const auto& record : records) EXPECT_EQ(record.size(), exporter::column_count);

  // A field with commas and quotes has to be quoted in the file with its own quotes doubled, as
  // "O""BRIEN, PAT ""THE KID""".
  EXPECT_EQ(records[1][4], "O\"BRIEN, PAT \"THE KID\"");
  EXPECT_EQ(records[1][9], "SAN JOSÉ");
  EXPECT_EQ(records[1][14], "=1+2");
  EXPECT_EQ(records[1][15], "-5 @HOME, \"ALWAYS\"");
  EXPECT_EQ(records[2], (std::vector<std::string>{"1992", "2", "active", "", "", "", "", "", "", "",
                                                  "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(records[3][2], "deleted");
  EXPECT_EQ(records[3][4], "DELETED, GONE");
  EXPECT_EQ(records[4][4], "  ╔═╗ NIÑO üß");
  EXPECT_EQ(records[4][12], "\"");
  EXPECT_EQ(records[4][5], "02.29.93");
  // 1993 had no 29 February, so the ISO column stays empty while column 5 keeps the text.
  EXPECT_EQ(records[4][17], "");
  EXPECT_EQ(records[4][18], "1991-03-15");
  EXPECT_EQ(records[5][2], "X");

  const std::string bytes = directory.read("cases.csv");
  EXPECT_TRUE(bytes.starts_with("year,")) << "no byte-order mark";
  // The first LF must directly follow the first CR. Without any CR LF the right side wraps from
  // npos to 0 and the check fails.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "CR LF line ends";
}

TEST_F(ExportCsvParserTest, PythonReadsBackEveryFieldOfTheDemoData) {
  machine::HostFiles files = testing::files_on_host(directory.path());
  demo_data::write_sample_cases(files, "ARREST91.DAT", 36);
  // --deleted is needed because rows_of leaves no record out.
  ASSERT_EQ(run_export({"--deleted", "--output", path("demo.csv"), path("ARREST91.DAT")}), 0);
  auto expected = rows_of(path("ARREST91.DAT"), 1991);
  expected.insert(expected.begin(), header());
  EXPECT_EQ(parsed_by_python(path("demo.csv")), expected);
}

}  // namespace
}  // namespace blotbook::testing
