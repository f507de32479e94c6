/*
 * Writes one partly filled row as JSON and parses it back, to check line form, key order and value
 * types.
 */
#include "export/json_lines.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace blotbook::exporter {
namespace {

TEST(JsonLine, OneObjectPerLineKeyedByTheColumnsInOrder) {
  Row row;
  row[0] = "1991";
  row[1] = "12";
  row[2] = "active";
  row[4] = "O\"BRIEN, SEÑOR \\ X";
  row[17] = "1961-12-31";
  std::string text;
  append_json_line(row, text);
  ASSERT_EQ(text.back(), '\n');
  // The first line break is also the last character, so the object takes a single line.
  ASSERT_EQ(text.find('\n'), text.size() - 1);

  // The ordered type is needed here: plain json would sort the keys.
  const auto object = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(object.size(), column_count);
  std::size_t i = 0;
  for (const auto& [key, value] : object.items()) EXPECT_EQ(key, columns[i++].name);
  EXPECT_EQ(object["year"], 1991);
  EXPECT_EQ(object["entry"], 12);
  EXPECT_EQ(object["status"], "active");
  EXPECT_EQ(object["case_number"], "");
  EXPECT_EQ(object["name"], "O\"BRIEN, SEÑOR \\ X");
  EXPECT_EQ(object["date_of_birth_iso"], "1961-12-31");
  // An unset date is null, while the unset case_number above is an empty string.
  EXPECT_TRUE(object["arrest_date_iso"].is_null());
}

}  // namespace
}  // namespace blotbook::exporter
