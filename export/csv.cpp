/*
 * Writes CSV by appending to a string the caller owns, so many records can gather in one buffer.
 * The header and the case rows pass through the same template, which keeps their separators and
 * line ends alike.
 */
#include "export/csv.h"

#include <algorithm>
#include <array>

namespace blotbook::exporter {
namespace {

template <typename Fields>
void append_fields(const Fields& fields, std::string& text) {
  bool first = true;
  for (const auto& field : fields) {
    // A flag and not text.empty(), since text may already hold earlier records.
    if (!first) text += ',';
    first = false;
    append_csv_field(field, text);
  }
  text += "\r\n";
}

}  // namespace

void append_csv_field(std::string_view value, std::string& line) {
  // A plain loop: find_first_of searches the four characters once per byte.
  const bool quoted = std::any_of(value.begin(), value.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    line += value;
    return;
  }
  line += '"';
  for (const char c : value) {
    // THE "KID" becomes "THE ""KID""" with the outer quotes.
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void append_csv_line(const Row& row, std::string& text) {
  append_fields(row, text);
}

std::string csv_header() {
  std::array<std::string_view, column_count> names;
  for (std::size_t i = 0; i < column_count; ++i) names[i] = columns[i].name;
  std::string header;
  append_fields(names, header);
  return header;
}

}  // namespace blotbook::exporter
