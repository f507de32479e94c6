/*
 * Turns a row of texts into one JSON object per line, with each column's kind choosing the JSON
 * type. The ordered object keeps the keys in column order.
 */
#include "export/json_lines.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace blotbook::exporter {
namespace {

nlohmann::ordered_json value_of(const Column& column, const std::string& text) {
  switch (column.kind) {
    case ColumnKind::number: {
      long long number = 0;
      // Text that is no number leaves the 0 in place.
      std::from_chars(text.data(), text.data() + text.size(), number);
      return number;
    }
    case ColumnKind::date:
      if (text.empty()) return nullptr;
      return text;
    case ColumnKind::text:
      break;
  }
  return text;
}

}  // namespace

void append_json_line(const Row& row, std::string& text) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < column_count; ++i) {
    object[std::string(columns[i].name)] = value_of(columns[i], row[i]);
  }
  // Without an indent, dump writes no line breaks and escapes those inside strings; it throws on
  // text that is not UTF-8.
  text += object.dump();
  text += '\n';
}

}  // namespace blotbook::exporter
