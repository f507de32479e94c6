#include "export/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blotbook::exporter {
namespace {

// Besides the plain forms, the table covers a value given as the next word or after an equals
// sign, options placed after a year file, a repeated --format where the last one wins, and names
// after "--" that look like options. A path with backslashes must come through unchanged.
TEST(Options, FormatOutputDeletedAndYearFiles) {
  const struct {
    std::vector<std::string> arguments;
    Format format;
    std::string output;
    bool deleted;
    std::vector<std::string> year_files;
  } cases[] = {
      {{"ARREST91.DAT"}, Format::csv, "", false, {"ARREST91.DAT"}},
      {{"--format", "jsonl", "A.DAT", "B.DAT"}, Format::json_lines, "", false, {"A.DAT", "B.DAT"}},
      {{"--format=sqlite", "--output=cases.db", "X"}, Format::sqlite, "cases.db", false, {"X"}},
      {{"X", "--deleted", "--output", "out.csv"}, Format::csv, "out.csv", true, {"X"}},
      {{"--format", "postgresql", "--output", "postgresql://db.example/cases", "X"},
       Format::postgresql,
       "postgresql://db.example/cases",
       false,
       {"X"}},
      {{"--format", "postgresql", "--output", "postgres:///cases", "X"},
       Format::postgresql,
       "postgres:///cases",
       false,
       {"X"}},
      {{"--", "--deleted", "-"}, Format::csv, "", false, {"--deleted", "-"}},
      {{"--format", "jsonl", "--format", "csv", "X"}, Format::csv, "", false, {"X"}},
      {{"C:\\CASES\\ARREST91.DAT", "--output", "-"},
       Format::csv,
       "-",
       false,
       {"C:\\CASES\\ARREST91.DAT"}},
  };
  for (const auto& test : cases) {
    const auto parsed = parse_options(test.arguments);
    // The message is read only when the assertion fails, which is when the variant does hold a
    // UsageError.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
    const auto& options = std::get<Options>(parsed);
    EXPECT_EQ(options.format, test.format);
    EXPECT_EQ(options.output, test.output);
    EXPECT_EQ(options.deleted, test.deleted);
    EXPECT_EQ(options.year_files, test.year_files);
  }
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "no year file given"},
      {{"--deleted"}, "no year file given"},
      {{"--format", "xml", "X"}, "unknown format xml (csv, jsonl, sqlite or postgresql)"},
      {{"--format=CSV", "X"}, "unknown format CSV (csv, jsonl, sqlite or postgresql)"},
      {{"X", "--output"}, "--output needs a value"},
      {{"-x", "X"}, "unknown option -x"},
      {{"--deleted=yes", "X"}, "unknown option --deleted=yes"},
      {{"--format", "sqlite", "X"}, "--format sqlite needs --output DATABASE-FILE"},
      {{"--format", "sqlite", "--output", "-", "X"},
       "--format sqlite needs --output DATABASE-FILE"},
      {{"--format", "postgresql", "--output", "cases.db", "X"},
       "--format postgresql needs --output postgresql://..."},
      // A URI is no file name, and its password is not repeated.
      {{"--output", "postgresql://u:hunter2@host/db", "X"},
       "--output names a database (its URI is not shown): give --format postgresql with it"},
      {{"--format", "sqlite", "--output=postgres://host/db?password=hunter2", "X"},
       "--output names a database (its URI is not shown): give --format postgresql with it"},
  };
  for (const auto& test : cases) {
    const auto parsed = parse_options(test.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << test.message;
    EXPECT_EQ(std::get<UsageError>(parsed).message, test.message);
  }
}

}  // namespace
}  // namespace blotbook::exporter
