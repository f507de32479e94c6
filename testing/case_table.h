#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace blotbook::testing {

// The name a failure gives a row of a table of cases: its place, and its `what` when it
// has one, else the row itself when it can be printed.
template <typename Row>
std::string case_label(std::size_t place, const Row& row) {
  ::testing::Message label;
  label << "case " << place;
  if constexpr (requires { row.what; }) {
    label << ": " << row.what;
  } else if constexpr (requires { label << row; }) {
    label << ": " << row;
  }
  return label.GetString();
}

// Runs the check on each row of a table of cases, a failure naming the row it came from.
template <typename Table, typename Check>
void for_each_case(const Table& table, Check check) {
  std::size_t place = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(case_label(++place, row));
    check(row);
  }
}

}  // namespace blotbook::testing
