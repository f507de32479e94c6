#pragma once

#include <optional>
#include <string_view>

namespace blotbook::exporter {

// The year a data file's name stands for, as the record book names its years:
// ARRESTyy.DAT in either case, yy from 80 to 99 in the 1900s and 00 to 79 in the 2000s;
// nullopt for any other name.
std::optional<int> year_of_file_name(std::string_view file_name);

}  // namespace blotbook::exporter
