#pragma once

#include <string>
#include <vector>

#include "records/case_record.h"

namespace blotbook::testing {

// A case as the record book adds it, every field filled and told apart by `entry`:
// case number 91-<entry>, name DOE <entry>, born 01.02.61, arrested 03.15.91.
records::CaseRecord filled_case(int entry, char status = 'Y');

// The bytes of a year file holding these records end to end.
std::string year_file_bytes(const std::vector<records::CaseRecord>& cases);

}  // namespace blotbook::testing
