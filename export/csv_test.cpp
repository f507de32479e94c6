/*
 * Checks single fields against their exact CSV form, then a whole record and the header with their
 * commas and line ends.
 */
#include "export/csv.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::exporter {
namespace {

TEST(CsvField, QuotedOnlyWhereNeededWithQuotesDoubled) {
  const struct {
    std::string value;
    std::string field;
  } cases[] = {
      {"DOE JOHN", "DOE JOHN"},
      {"", ""},
      {"DOE, JOHN", "\"DOE, JOHN\""},
      {"THE \"KID\"", "\"THE \"\"KID\"\"\""},
      {"\"", "\"\"\"\""},
      {"LINE\r\nBREAK", "\"LINE\r\nBREAK\""},
      {"LF\nONLY", "\"LF\nONLY\""},
      {"  SPACED  ", "  SPACED  "},
      {"PEÑA ░", "PEÑA ░"},
      {"=SUM(A1)", "=SUM(A1)"},
      {"+1", "+1"},
      {"-4", "-4"},
      {"@HOME", "@HOME"},
      {"O'BRIEN;TAB\t", "O'BRIEN;TAB\t"},
  };
  for (const auto& test : cases) {
    // Starting from text already there shows that the field is appended and replaces nothing.
    std::string line = "x,";
    append_csv_field(test.value, line);
    EXPECT_EQ(line, "x," + test.field) << test.value;
  }
}

TEST(CsvLine, FieldsInColumnOrderEndedByCrLf) {
  Row row;
  row[0] = "1991";
  row[1] = "3";
  row[4] = "DOE, JOHN";
  row[18] = "1991-03-15";
  std::string text;
  append_csv_line(row, text);
  // Columns left unset still take their commas: nineteen fields need eighteen separators, and the
  // comma inside the quoted name is not one of them.
  EXPECT_EQ(text, "1991,3,,,\"DOE, JOHN\",,,,,,,,,,,,,,1991-03-15\r\n");
  EXPECT_EQ(csv_header(),
            "year,entry,status,case_number,name,date_of_birth,sex,race,street,city,state,zip,"
            "offense,arrest_date,remarks_1,remarks_2,adjudication,date_of_birth_iso,"
            "arrest_date_iso\r\n");
}

}  // namespace
}  // namespace blotbook::exporter
