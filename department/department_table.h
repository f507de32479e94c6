#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "records/case_record.h"

// The department's table `cases` as department.sql makes it and as blotbook's store and
// blotexport write it, so that each reads back what the other wrote and both claim a year
// alike; and the same table as blotexport makes it in a database without department.sql.
namespace blotbook::department {

// The version of department.sql that the programs read and write.
inline constexpr int schema_version = 2;

// The department's table, named in its own schema, where no one else's schema can stand in.
inline constexpr const char* cases_table = "blotbook.cases";

// A column and its type as the server names it (format_type).
struct Column {
  const char* name;
  const char* type;
};

// The columns a program writes of a case, in the order the department's functions take
// them: the entry, each of a record's fields in record order (records::Field), the dates
// of birth and of arrest in ISO form (null where the stored text is no valid date).
inline constexpr std::array<Column, 1 + records::field_layouts.size() + 2> case_columns{{
    {"entry", "integer"},
    {"status", "text"},
    {"record_number", "bigint"},
    {"case_number", "text"},
    {"name", "text"},
    {"date_of_birth", "text"},
    {"race", "text"},
    {"sex", "text"},
    {"street", "text"},
    {"city", "text"},
    {"state", "text"},
    {"zip", "text"},
    {"offense", "text"},
    {"arrest_date", "text"},
    {"remarks_1", "text"},
    {"remarks_2", "text"},
    {"adjudication", "text"},
    {"date_of_birth_iso", "date"},
    {"arrest_date_iso", "date"},
}};

// The table's columns before those, which the department's functions fill in: the
// officer's login name and the year.
inline constexpr std::array<Column, 2> key_columns{{{"officer", "text"}, {"year", "integer"}}};

// The column of each of a record's fields, in record order.
inline constexpr std::array<const char*, records::field_layouts.size()> field_columns = [] {
  std::array<const char*, records::field_layouts.size()> names{};
  for (std::size_t at = 0; at < names.size(); ++at) names[at] = case_columns[at + 1].name;
  return names;
}();

// A function of the department's that the programs call, with its argument types and
// result as the catalog shows them (pg_get_function_identity_arguments, _result).
struct Function {
  std::string name;
  std::string arguments;
  std::string result;
};
std::vector<Function> called_functions();

// Claims the connecting officer's year $1 for this connection, taking over the claim of
// this program's own earlier connection $2 (its backend's process, or null): the row holds
// whether it was claimed (false: another program of his holds it) and the connection's
// process, which a later claim may name as $2 if this connection is lost.
inline constexpr const char* claim_statement =
    "SELECT blotbook.claim_year($1, NULLIF($2, '')::integer), pg_catalog.pg_backend_pid()";
// Gives the claim of the year $1 up.
inline constexpr const char* release_statement = "SELECT blotbook.release_year($1)";
// The same with the year written in, to go in one round trip with other statements.
std::string release_statement_of(int year);

// The statement that writes a case as the connecting officer's through the department's
// function ($1 the year, then write_parameters' order): inserted, or in place of the row
// of the same entry where it differs, so that sent again it changes nothing and the
// history keeps only what changed.
std::string write_statement();
// Its parameters: the year, then each of case_columns as text, a date empty where null.
std::vector<std::string> write_parameters(const std::string& year, const std::string& entry,
                                          const records::CaseRecord& record);

// A whole year goes over in one COPY into a table of the session's own, dropped as its
// transaction ends, and is written from there in one statement.
std::string year_table_statement();
std::string year_copy_statement();
// Appends the case's row of case_columns to `rows` in COPY's text form, line end included.
void append_year_row(int year, int entry, const records::CaseRecord& record, std::string& rows);
// Writes the copied year through the department's function blotbook.write_year: its
// rows as write_statement would one by one; answers with the number of rows it changed.
// The year, a number, is written into the statement, which takes no parameters, so that
// it goes in one round trip with the statements around it.
std::string write_year_statement(int year);

// In a database without department.sql, a program makes the table `cases` itself, its
// officer column the connecting role, and writes the copied year into it directly, with
// the same rules: changed rows updated, the same values left alone, nothing deleted.
std::string plain_table_statement();
std::string plain_write_year_statement(int year);

}  // namespace blotbook::department
