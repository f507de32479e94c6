#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace blotbook::exporter {

// How a column's value is typed where the destination has types.
enum class ColumnKind { number, text, date };

struct Column {
  std::string_view name;
  ColumnKind kind;
};

inline constexpr std::size_t column_count = 19;

// The exported columns in their order: the CSV header, the JSON keys, the table's columns.
inline constexpr std::array<Column, column_count> columns{{
    {"year", ColumnKind::number},
    {"entry", ColumnKind::number},
    {"status", ColumnKind::text},
    {"case_number", ColumnKind::text},
    {"name", ColumnKind::text},
    {"date_of_birth", ColumnKind::text},
    {"sex", ColumnKind::text},
    {"race", ColumnKind::text},
    {"street", ColumnKind::text},
    {"city", ColumnKind::text},
    {"state", ColumnKind::text},
    {"zip", ColumnKind::text},
    {"offense", ColumnKind::text},
    {"arrest_date", ColumnKind::text},
    {"remarks_1", ColumnKind::text},
    {"remarks_2", ColumnKind::text},
    {"adjudication", ColumnKind::text},
    {"date_of_birth_iso", ColumnKind::date},
    {"arrest_date_iso", ColumnKind::date},
}};

// One case's values in column order, all as UTF-8 text (numbers in decimal); an empty
// date column means the stored text is no valid date.
using Row = std::array<std::string, column_count>;

}  // namespace blotbook::exporter
