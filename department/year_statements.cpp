#include "department/year_statements.h"

#include "department/department_table.h"

namespace blotbook::department {

std::string open_statement() {
  // The year's function is called only where the schema is the one this program knows.
  return "SELECT s.version, o.claimed, o.backend, o.year_mark, o.entries FROM (SELECT "
         "max(version) AS version FROM blotbook.schema_version) AS s LEFT JOIN LATERAL (SELECT * "
         "FROM blotbook.open_year($1, NULLIF($2, '')::integer) WHERE s.version = " +
         std::to_string(schema_version) + ") AS o ON true";
}

std::string changed_rows_statement(int year, long long after, long long up_to) {
  // COPY takes no parameters: every value here is a number by then.
  std::string statement = "COPY (SELECT entry";
  for (const char* column : field_columns) statement += std::string(", ") + column;
  return statement + " FROM blotbook.cases_changed_since(" + std::to_string(year) + ", " +
         std::to_string(after) + ", " + std::to_string(up_to) + ") ORDER BY entry) TO STDOUT";
}

std::string marked_write_statement() {
  // The subquery's row comes first, so the mark is read after the write.
  return "SELECT written, blotbook.year_mark($1) FROM (" + write_statement() +
         " AS written OFFSET 0) AS written_case";
}

}  // namespace blotbook::department
