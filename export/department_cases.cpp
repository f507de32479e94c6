#include "export/department_cases.h"

#include <utility>

#include "export/dates.h"
#include "records/stored_fields.h"

namespace blotbook::exporter {
namespace {

constexpr std::array<const char*, 2> date_columns{"date_of_birth_iso", "arrest_date_iso"};

// The statement's value of each column after the year and the entry, in parameter order.
std::vector<std::string> column_values() {
  std::vector<std::string> values;
  int parameter = 3;
  for (std::size_t at = 0; at < field_columns.size(); ++at) {
    values.push_back("$" + std::to_string(parameter++));
  }
  for (std::size_t at = 0; at < date_columns.size(); ++at) {
    values.push_back("NULLIF($" + std::to_string(parameter++) + ", '')::date");
  }
  return values;
}

}  // namespace

std::string write_statement() {
  std::string statement = "SELECT blotbook.write_case($1, $2";
  for (const std::string& value : column_values()) statement += ", " + value;
  return statement + ")";
}

std::string upsert_statement() {
  // The officer's column is left to its default, the connecting role.
  std::string columns = "year, entry";
  std::string values = "$1, $2";
  std::string updates;
  std::string old_values;
  std::string new_values;
  const std::vector<std::string> given = column_values();
  std::size_t at = 0;
  const auto add = [&](const std::string& column) {
    const char* comma = updates.empty() ? "" : ", ";
    columns += ", " + column;
    values += ", " + given[at++];
    updates += comma + column + " = EXCLUDED." + column;
    old_values += comma + std::string("cases.") + column;
    new_values += comma + std::string("EXCLUDED.") + column;
  };
  for (const char* column : field_columns) add(column);
  for (const char* column : date_columns) add(column);
  return "INSERT INTO cases (" + columns + ") VALUES (" + values +
         ") ON CONFLICT (officer, year, entry) DO UPDATE SET " + updates + " WHERE (" + old_values +
         ") IS DISTINCT FROM (" + new_values + ")";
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
