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

// The statement that creates the table `cases`, primary key year and entry, where it is
// missing.
std::string table_statement(const SqlTypes& types);

// The statements that create the indexes of `cases` on name, case number and arrest date,
// where they are missing.
std::vector<std::string> index_statements();

// The column names in column order, separated by commas.
std::string column_list();

}  // namespace blotbook::exporter
