/*
 * Builds the SQL text and row data that carry cases into the department's table, deriving column
 * lists, placeholders and function signatures from case_columns so that their order agrees. A
 * single case goes through write_statement with write_parameters. A whole year takes three steps
 * in one transaction: year_table_statement, year_copy_statement fed by append_year_row, then
 * write_year_statement or, without the department's functions, plain_write_year_statement.
 */
#include "department/department_table.h"

#include <string_view>
#include <utility>

#include "records/iso_date.h"
#include "records/stored_fields.h"

namespace blotbook::department {
namespace {

// The pg_temp prefix ties the name to the session's own temporary table, even if a permanent table
// has the same name.
constexpr const char* year_table = "pg_temp.blotbook_year";

constexpr std::array<records::Field, 2> date_fields{records::Field::date_of_birth,
                                                    records::Field::date_of_arrest};

// Each of case_columns' names (after `skip` of them), in order, each put as `shape` puts it.
template <typename Shape>
std::string column_list(Shape shape, std::size_t skip = 0) {
  std::string list;
  for (std::size_t at = skip; at < case_columns.size(); ++at) {
    // Tests the list, not the index, so a list that skips the entry does not start with a comma.
    if (!list.empty()) list += ", ";
    list += shape(case_columns[at]);
  }
  return list;
}

std::string names(const Column& column) {
  return column.name;
}

// The column's definition in a table; only a date may be missing.
std::string defined(const Column& column) {
  return std::string(column.name) + " " + column.type +
         (std::string_view(column.type) == "date" ? "" : " NOT NULL");
}

std::string types(const char* suffix) {
  // The leading integer is the year, which stays a single value even when the suffix "[]" turns
  // every column into an array.
  return "integer, " +
         column_list([&](const Column& column) { return std::string(column.type) + suffix; });
}

// The field's text in COPY's text form: its backslashes, tabs and line ends escaped.
void append_copy_text(std::string_view text, std::string& rows) {
  for (const char character : text) {
    switch (character) {
      // Without doubling, a field holding the two characters \N would be read by COPY as null; it
      // goes over as \\N.
      case '\\':
        rows += "\\\\";
        break;
      case '\t':
        rows += "\\t";
        break;
      case '\n':
        rows += "\\n";
        break;
      case '\r':
        rows += "\\r";
        break;
      default:
        rows += character;
    }
  }
}

}  // namespace

std::vector<Function> called_functions() {
  return {
      {"claim_year", "integer, integer", "boolean"},
      {"release_year", "integer", "boolean"},
      {"write_case", types(""), "boolean"},
      {"write_year", types("[]"), "integer"},
      {"open_year", "integer, integer",
       "TABLE(claimed boolean, backend integer, year_mark bigint, entries integer)"},
      {"year_mark", "integer", "bigint"},
      {"cases_changed_since", "integer, bigint, bigint", "SETOF blotbook.cases"},
  };
}

std::string write_statement() {
  int parameter = 1;
  return "SELECT blotbook.write_case($1, " + column_list([&](const Column& column) {
           // $1 is the year, so the increment comes first: the entry gets $2 and the 19th column
           // $20. The two dates become NULLIF($19, '')::date and NULLIF($20, '')::date, turning
           // empty text into null before the cast could fail on it.
           const std::string value = "$" + std::to_string(++parameter);
           return std::string_view(column.type) == "date" ? "NULLIF(" + value + ", '')::date"
                                                          : value;
         }) +
         ")";
}

std::vector<std::string> write_parameters(const std::string& year, const std::string& entry,
                                          const records::CaseRecord& record) {
  std::vector<std::string> parameters = {year, entry};
  for (std::string& field : records::stored_fields(record)) parameters.push_back(std::move(field));
  for (const records::Field field : date_fields) {
    std::string iso;
    // The year must be numeric text, since std::stoi throws otherwise. When nothing is appended,
    // the empty string is what write_statement turns into null.
    records::append_iso_date(record.field_bytes(field), std::stoi(year), iso);
    parameters.push_back(std::move(iso));
  }
  return parameters;
}

std::string year_table_statement() {
  // ON COMMIT DROP means the copy and the write must share this statement's transaction; run by
  // itself, the table would vanish at once. The primary key makes a repeated entry fail the COPY.
  return std::string("CREATE TEMPORARY TABLE ") + year_table + " (" + column_list(defined) +
         ", PRIMARY KEY (entry)) ON COMMIT DROP";
}

std::string year_copy_statement() {
  return std::string("COPY ") + year_table + " (" + column_list(names) + ") FROM STDIN";
}

void append_year_row(int year, int entry, const records::CaseRecord& record, std::string& rows) {
  rows += std::to_string(entry);
  for (const std::string& field : records::stored_fields(record)) {
    rows += '\t';
    append_copy_text(field, rows);
  }
  for (const records::Field field : date_fields) {
    rows += '\t';
    const std::size_t before = rows.size();
    records::append_iso_date(record.field_bytes(field), year, rows);
    // An empty field would be an invalid date to COPY, so a date that added no text is sent as the
    // null marker.
    if (rows.size() == before) rows += "\\N";
  }
  rows += '\n';
}

std::string write_year_statement(int year) {
  // The officer's own rights make the arrays, so nothing in his session's table runs as
  // the function's owner. One aggregation takes the rows in one order for every array, so
  // the arrays agree element by element without sorting each.
  return "SELECT blotbook.write_year(" + std::to_string(year) + ", " +
         column_list(
             [](const Column& column) { return "array_agg(" + std::string(column.name) + ")"; }) +
         ") FROM " + year_table;
}

std::string release_statement_of(int year) {
  return "SELECT blotbook.release_year(" + std::to_string(year) + ")";
}

std::string plain_table_statement() {
  // The officer column is spelled out because it alone has a default; key_columns[1] is the year.
  return "CREATE TABLE cases (officer text NOT NULL DEFAULT current_user, " +
         defined(key_columns[1]) + ", " + column_list(defined) +
         ", PRIMARY KEY (officer, year, entry))";
}

std::string plain_write_year_statement(int year) {
  // The officer's column is left to its default, the connecting role.
  const auto prefixed = [](const char* prefix) {
    // Skipping one column leaves out the entry, which is part of the conflict key and so equal on
    // both sides.
    return column_list([&](const Column& column) { return prefix + std::string(column.name); }, 1);
  };
  // IS DISTINCT FROM treats null as a comparable value: a date null on both sides is no change,
  // while null against 1991-05-02 is one. A plain <> could yield null there and leave the row as
  // it was.
  return "INSERT INTO cases AS c (year, " + column_list(names) + ") SELECT " +
         std::to_string(year) + ", " + column_list(names) + " FROM " + year_table +
         " ON CONFLICT (officer, year, entry) DO UPDATE SET " +
         column_list(
             [](const Column& column) {
               return std::string(column.name) + " = EXCLUDED." + column.name;
             },
             1) +
         " WHERE (" + prefixed("c.") + ") IS DISTINCT FROM (" + prefixed("EXCLUDED.") + ")";
}

}  // namespace blotbook::department
