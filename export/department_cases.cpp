/*
 * Builds the upsert for the table of cases and the parameter list that goes with it. The two
 * functions must keep the same order, as the statement refers to its values by position only:
 * year, entry, the sixteen stored fields, then the two ISO dates.
 */
#include "export/department_cases.h"

#include <utility>

#include "export/dates.h"
#include "records/stored_fields.h"

namespace blotbook::exporter {

std::string upsert_statement(SameRow same_row) {
  // The officer's column is left to its default, the connecting role.
  std::string columns = "year, entry";
  std::string values = "$1, $2";
  std::string updates;
  std::string old_values;
  std::string new_values;
  // $1 and $2 are the key, so the fields take $3 to $18 and the dates $19 and $20.
  int parameter = 3;
  const auto add = [&](const std::string& column, const std::string& value) {
    // The first two lists already begin with the key columns and always need a comma; the other
    // three start empty.
    const char* comma = updates.empty() ? "" : ", ";
    columns += ", " + column;
    values += ", " + value;
    updates += comma + column + " = EXCLUDED." + column;
    old_values += comma + std::string("cases.") + column;
    new_values += comma + std::string("EXCLUDED.") + column;
  };
  for (const char* column : field_columns) add(column, "$" + std::to_string(parameter++));
  for (const char* column : {"date_of_birth_iso", "arrest_date_iso"}) {
    // An empty string cannot be cast to a date, so it becomes NULL first.
    add(column, "NULLIF($" + std::to_string(parameter++) + ", '')::date");
  }
  std::string statement = "INSERT INTO cases (" + columns + ") VALUES (" + values +
                          ") ON CONFLICT (officer, year, entry) DO UPDATE SET " + updates;
  if (same_row == SameRow::left) {
    // Unlike <>, this comparison counts two NULL dates as equal and a NULL and a date as
    // different.
    statement += " WHERE (" + old_values + ") IS DISTINCT FROM (" + new_values + ")";
  }
  return statement;
}

std::vector<std::string> upsert_parameters(const std::string& year, const std::string& entry,
                                           const records::CaseRecord& record) {
  std::vector<std::string> parameters = {year, entry};
  for (std::string& field : records::stored_fields(record)) parameters.push_back(std::move(field));
  for (const records::Field field :
       {records::Field::date_of_birth, records::Field::date_of_arrest}) {
    std::string iso;
    append_iso_date(record.field_bytes(field), std::stoi(year), iso);
    parameters.push_back(std::move(iso));
  }
  return parameters;
}

}  // namespace blotbook::exporter
