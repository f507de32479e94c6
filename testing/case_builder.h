#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/case_record.h"

namespace blotbook::testing {

// An active (or `status`) case with every field filled the way adding it would, told
// apart by its entry: case number C-<entry>, defendant DEFENDANT <entry>, born 01.02.61,
// arrested 03.15.91, first remark REMARK <entry>.
records::CaseRecord filled_case(int entry, char status = 'Y');
// The same case under another defendant's name.
records::CaseRecord filled_case(int entry, std::string_view name, char status = 'Y');

// The case marked deleted.
records::CaseRecord deleted(records::CaseRecord record);

// The 339 bytes of a record as stored.
std::string bytes_of(const records::CaseRecord& record);

// The bytes of a year file holding these records end to end.
std::string year_file_bytes(const std::vector<records::CaseRecord>& cases);
// The whole records of a year file's bytes.
std::vector<records::CaseRecord> year_file_cases(std::string_view bytes);

// A text cut or padded with blanks to a width.
std::string pad(std::string_view text, std::size_t width);

// An old 235-byte record of a case, as BLOTXFER reads them.
std::string old_case(char status, std::string_view number, std::string_view name);

}  // namespace blotbook::testing
