#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blotbook::exporter {

// The year a data file's name stands for, as the record book names its years:
// ARRESTyy.DAT in either case, yy from 80 to 99 in the 1900s and 00 to 79 in the 2000s;
// nullopt for any other name.
std::optional<int> year_of_file_name(std::string_view file_name);

// Appends the ISO 8601 date (YYYY-MM-DD) of a date stored as typed at its prompt,
// MM.DD.YY, when it is a valid date. Its century is the latest that does not put its
// year after the file's year. Appends nothing for any other text.
void append_iso_date(std::string_view stored, int file_year, std::string& iso);

}  // namespace blotbook::exporter
