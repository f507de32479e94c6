#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/case_record.h"

// The department's table `cases` as blotbook's department store and blotexport both write
// it, so that each reads back what the other wrote and both take the same year's lock.
namespace blotbook::exporter {

// The table's column of each of a record's fields, in record order (records::Field).
inline constexpr std::array<const char*, records::field_layouts.size()> field_columns{
    "status",      "record_number", "case_number", "name",         "date_of_birth", "race",
    "sex",         "street",        "city",        "state",        "zip",           "offense",
    "arrest_date", "remarks_1",     "remarks_2",   "adjudication",
};

// The lock key of the connecting role's year $1, in the one-number space of advisory locks:
// the role's oid and the year.
inline constexpr const char* year_lock_key =
    "(SELECT oid::bigint * 65536 + $1::integer FROM pg_roles WHERE rolname = current_user)";

// Whether a row already there is written over when it holds the same values: blotexport
// leaves it, so that the history keeps only what changed.
enum class SameRow { written_over, left };

// The statement that writes a case as the connecting role's ($1 the year, $2 the entry, then
// upsert_parameters' order), inserted or in place of the row of the same entry.
std::string upsert_statement(SameRow same_row);

// The parameters of upsert_statement: the year, the entry, each field as the store keeps
// it, and the two dates in ISO form (empty where the stored text is no valid date).
std::vector<std::string> upsert_parameters(const std::string& year, const std::string& entry,
                                           const records::CaseRecord& record);

}  // namespace blotbook::exporter
