/*
 * Builds the SQL text for the table `cases` from the shared column list, so that the table's
 * columns and the names an INSERT lists come in the same order, with the type names supplied by
 * the caller.
 */
#include "export/sql_schema.h"

#include "export/columns.h"

namespace blotbook::exporter {
namespace {

const char* type_of(ColumnKind kind, const SqlTypes& types) {
  switch (kind) {
    case ColumnKind::number:
      return types.number;
    case ColumnKind::date:
      return types.date;
    case ColumnKind::text:
      break;
  }
  return types.text;
}

}  // namespace

// With SQLite's types a date column gives `name TEXT, ` and a text column `name TEXT NOT NULL, `;
// the trailing comma lets the primary key follow directly.
std::string table_statement(const SqlTypes& types) {
  std::string table = "CREATE TABLE IF NOT EXISTS cases (";
  for (const Column& column : columns) {
    table += column.name;
    table += ' ';
    table += type_of(column.kind, types);
    // Only a date may be missing: every text is there, if empty.
    if (column.kind != ColumnKind::date) table += " NOT NULL";
    table += ", ";
  }
  table += "PRIMARY KEY (year, entry))";
  return table;
}

// Run at the end of each SQLite year, so they must do nothing once the indexes exist.
std::vector<std::string> index_statements() {
  return {
      "CREATE INDEX IF NOT EXISTS cases_name ON cases (name)",
      "CREATE INDEX IF NOT EXISTS cases_case_number ON cases (case_number)",
      "CREATE INDEX IF NOT EXISTS cases_arrest_date ON cases (arrest_date_iso)",
  };
}

std::string column_list() {
  std::string list;
  for (const Column& column : columns) {
    if (!list.empty()) list += ", ";
    list += column.name;
  }
  return list;
}

}  // namespace blotbook::exporter
