#pragma once

#include <string>
#include <string_view>

#include "export/columns.h"

namespace blotbook::exporter {

// Appends one field as RFC 4180 has it: quoted, its quotes doubled, only when it holds a
// comma, a quote, CR or LF. A leading = + - @ stays data as it is.
void append_csv_field(std::string_view value, std::string& line);

// Appends a record of fields separated by commas and ended by CR LF.
void append_csv_line(const Row& row, std::string& text);

// The header record: the column names.
std::string csv_header();

}  // namespace blotbook::exporter
