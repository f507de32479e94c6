#include "export/case_row.h"

#include <charconv>

#include "records/iso_date.h"
#include "text/utf8_text.h"

namespace blotbook::exporter {
namespace {

using records::Field;

void set_number(int value, std::string& text) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.assign(digits, end);
}

void set_status(char status, std::string& cell) {
  cell.clear();
  if (status == 'Y') {
    cell = "active";
  } else if (status == 'N') {
    cell = "deleted";
  } else {
    // The byte itself, a blank included: dropping it would leave no status at all.
    text::append_utf8_text(std::string_view(&status, 1), text::Utf8Form::screen, cell);
    if (cell.empty()) cell = ' ';
  }
}

// The text column of each of the fourteen case fields follows the status, in the order
// of the screens.
constexpr std::size_t first_field_column = 3;
constexpr std::size_t date_of_birth_iso_column = first_field_column + records::screen_order.size();
constexpr std::size_t arrest_date_iso_column = date_of_birth_iso_column + 1;
static_assert(arrest_date_iso_column + 1 == column_count);

}  // namespace

bool known_status(char status) {
  return status == 'Y' || status == 'N';
}

void fill_row(int year, int entry, const records::CaseRecord& record, Row& row) {
  set_number(year, row[0]);
  set_number(entry, row[1]);
  set_status(record.bytes[0], row[2]);
  for (std::size_t i = 0; i < records::screen_order.size(); ++i) {
    std::string& cell = row[first_field_column + i];
    cell.clear();
    text::append_utf8_text(record.field_bytes(records::screen_order[i]), text::Utf8Form::screen,
                           cell);
  }
  row[date_of_birth_iso_column].clear();
  records::append_iso_date(record.field_bytes(Field::date_of_birth), year,
                           row[date_of_birth_iso_column]);
  row[arrest_date_iso_column].clear();
  records::append_iso_date(record.field_bytes(Field::date_of_arrest), year,
                           row[arrest_date_iso_column]);
}

}  // namespace blotbook::exporter
