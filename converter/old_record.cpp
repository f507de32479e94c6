#include "converter/old_record.h"

namespace blotbook::converter {
namespace {

using recordbook::Field;

// Stores an old field and changes only its letters a to z to upper case.
void set_upper_cased(recordbook::CaseRecord& record, Field which, std::string_view value) {
  record.set_field(which, value);
  const recordbook::FieldLayout at = recordbook::layout(which);
  for (std::size_t i = at.offset; i < at.offset + at.width; ++i) {
    char& c = record.bytes[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace

std::string_view old_field(const OldRecord& old, OldField which) {
  const recordbook::FieldLayout at = old_field_layouts[static_cast<std::size_t>(which)];
  return std::string_view(old.data() + at.offset, at.width);
}

void convert_record(const OldRecord& old, recordbook::CaseRecord& record) {
  // The number field keeps its three bytes; the fourth byte of the new field is a blank.
  record.set_field(Field::record_number, old_field(old, OldField::number));
  record.set_field(Field::status, old_field(old, OldField::status));
  record.set_field(Field::case_number, old_field(old, OldField::case_number));
  set_upper_cased(record, Field::name, old_field(old, OldField::name));
  record.set_field(Field::date_of_birth, old_field(old, OldField::date_of_birth));
  record.set_field(Field::race, "**");
  record.set_field(Field::sex, "**");
  set_upper_cased(record, Field::street_address, old_field(old, OldField::street_address));
  set_upper_cased(record, Field::city, old_field(old, OldField::city));
  record.set_field(Field::state, "**");
  record.set_field(Field::zip, "*****-****");
  set_upper_cased(record, Field::offense, old_field(old, OldField::offense));
  record.set_field(Field::date_of_arrest, old_field(old, OldField::date_of_arrest));
  set_upper_cased(record, Field::remarks_1, old_field(old, OldField::remarks));
  record.set_field(Field::remarks_2, "**");
  set_upper_cased(record, Field::adjudication, old_field(old, OldField::adjudication));
}

std::uintmax_t old_record_count(std::uintmax_t file_length) {
  return file_length / old_record_size;
}

}  // namespace blotbook::converter
