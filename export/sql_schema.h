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

// The statement that creates the department's table `cases` as department.sql does, for a
// PostgreSQL database without it: the officer's login role, the columns, the record's own
// number; primary key officer, year and entry.
std::string officer_table_statement();

// The statements that create the indexes of `cases` on name, case number and arrest date,
// where they are missing.
std::vector<std::string> index_statements();

// The column names in column order, separated by commas.
std::string column_list();

}  // namespace blotbook::exporter
