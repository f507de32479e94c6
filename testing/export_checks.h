#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "records/case_record.h"

namespace blotbook::testing {

// A year of awkward cases for the exports: commas, quotes, bytes above 127, empty fields,
// leading and trailing blanks, a formula-like text, a deleted case and an unknown status.
std::vector<records::CaseRecord> awkward_cases();

// Runs blotexport in this process, its standard output to the test's.
int run_export(const std::vector<std::string>& arguments, std::ostream& errors = std::cerr);

// The rows a query gives, one "a|b|c" line each.
using Query = std::function<std::string(const std::string& statement)>;

// Exports the demo year 1991 and the awkward year 1992 twice to the database that
// `destination` names (--format and --output), then once more a shorter 1992, and checks
// through `query` the rows of each year, that none is there twice and a decoded name.
void expect_repeatable_database_export(const std::vector<std::string>& destination,
                                       const Query& query);

}  // namespace blotbook::testing
