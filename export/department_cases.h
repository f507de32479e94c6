#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/case_record.h"

// The department's table `cases` as blotbook's department store and blotexport both write
// it, so that each reads back what the other wrote and both claim a year alike.
namespace blotbook::exporter {

// The table's column of each of a record's fields, in record order (records::Field).
inline constexpr std::array<const char*, records::field_layouts.size()> field_columns{
    "status",      "record_number", "case_number", "name",         "date_of_birth", "race",
    "sex",         "street",        "city",        "state",        "zip",           "offense",
    "arrest_date", "remarks_1",     "remarks_2",   "adjudication",
};

// The version of department.sql that the programs read and write.
inline constexpr int department_schema_version = 2;

// The department's table, named in its own schema, where no one else's schema can stand in.
inline constexpr const char* department_table = "blotbook.cases";

// Claims the connecting officer's year $1 for this connection, taking over the claim of
// this program's own earlier connection $2 (its backend's process, or null): the row holds
// whether it was claimed (false: another program of his holds it) and the connection's
// process, which a later claim may name as $2 if this connection is lost.
inline constexpr const char* claim_statement =
    "SELECT blotbook.claim_year($1, NULLIF($2, '')::integer), pg_catalog.pg_backend_pid()";
// Gives the claim of the year $1 up.
inline constexpr const char* release_statement = "SELECT blotbook.release_year($1)";

// The statement that writes a case as the connecting officer's through the department's
// function ($1 the year, $2 the entry, then upsert_parameters' order): inserted, or in
// place of the row of the same entry where it differs, so that sent again it changes
// nothing and the history keeps only what changed.
std::string write_statement();

// The same for a table `cases` made by blotexport in a database without the department's
// schema, written directly.
std::string upsert_statement();

// The parameters of both: the year, the entry, each field as the store keeps it, and the
// two dates in ISO form (empty where the stored text is no valid date).
std::vector<std::string> upsert_parameters(const std::string& year, const std::string& entry,
                                           const records::CaseRecord& record);

}  // namespace blotbook::exporter
