#pragma once

#include <string_view>

#include "console/console.h"
#include "records/case_record.h"

namespace blotbook::recordbook {

// The four header lines of a printed page: year, owner name, today's date, page number.
void print_page_header(console::Console& console, std::string_view year,
                       std::string_view owner_name, int page);

// The fourteen printed lines of one case.
void print_case_block(console::Console& console, int number, const records::CaseRecord& record);

}  // namespace blotbook::recordbook
