#pragma once

#include <string>

#include "export/columns.h"

namespace blotbook::exporter {

// Appends one case as a JSON object on a line of its own, keyed by the column names in
// column order: numbers as numbers, texts as strings, an empty date as null.
void append_json_line(const Row& row, std::string& text);

}  // namespace blotbook::exporter
