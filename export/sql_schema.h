#pragma once

#include <string>
#include <vector>

namespace blotbook::exporter {

// A database's names for the column kinds.
struct SqlTypes {
  const char* number;
  const char* text;
  const char* date;
};

// The statements that create the table `cases` (primary key year and entry) and its
// indexes on name, case number and arrest date, where they are missing.
std::vector<std::string> schema_statements(const SqlTypes& types);

// The column names in column order, separated by commas.
std::string column_list();

}  // namespace blotbook::exporter
