#include "converter/old_record.h"

#include <array>
#include <cstring>

namespace blotbook::converter {
namespace {

using records::Field;

// A converted record before the old fields go in: blanks and the marks "**" and
// "*****-****" where the old format had no field.
const records::CaseRecord& converted_record_template() {
  static const records::CaseRecord record = [] {
    records::CaseRecord marks;
    marks.set_field(records::Field::race, "**");
    marks.set_field(records::Field::sex, "**");
    marks.set_field(records::Field::state, "**");
    marks.set_field(records::Field::zip, "*****-****");
    marks.set_field(records::Field::remarks_2, "**");
    return marks;
  }();
  return record;
}

// Where each old field goes, and whether it is upper-cased on the way.
struct Mapping {
  OldField from;
  records::Field to;
  bool upper_cased;
};

constexpr std::array<Mapping, 11> mappings{{
    {OldField::number, records::Field::record_number, false},  // its fourth byte stays blank
    {OldField::status, records::Field::status, false},
    {OldField::case_number, records::Field::case_number, false},
    {OldField::name, records::Field::name, true},
    {OldField::date_of_birth, records::Field::date_of_birth, false},
    {OldField::street_address, records::Field::street_address, true},
    {OldField::city, records::Field::city, true},
    {OldField::offense, records::Field::offense, true},
    {OldField::date_of_arrest, records::Field::date_of_arrest, false},
    {OldField::remarks, records::Field::remarks_1, true},
    {OldField::adjudication, records::Field::adjudication, true},
}};

constexpr records::FieldLayout old_layout(OldField field) {
  return old_field_layouts[static_cast<std::size_t>(field)];
}

constexpr bool every_old_field_fits() {
  for (const Mapping& mapping : mappings) {
    if (old_layout(mapping.from).width > records::layout(mapping.to).width) return false;
  }
  return true;
}
static_assert(every_old_field_fits(), "an old field would spill into the next new field");

// Changes only the letters a to z to upper case, without a branch per character.
void upper_case(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool lower_case = static_cast<unsigned char>(c - 'a') < 26;
    text[i] = static_cast<char>(c - (lower_case ? 'a' - 'A' : 0));
  }
}

}  // namespace

void convert_record(const OldRecord& old, records::CaseRecord& record) {
  record = converted_record_template();
  for (const Mapping& mapping : mappings) {
    const records::FieldLayout source = old_layout(mapping.from);
    char* target = record.bytes.data() + records::layout(mapping.to).offset;
    // The blanks after a shorter old field stay as the template has them.
    std::memcpy(target, old.data() + source.offset, source.width);
    if (mapping.upper_cased) upper_case(target, source.width);
  }
}

std::uintmax_t old_record_count(std::uintmax_t file_length) {
  return file_length / old_record_size;
}

}  // namespace blotbook::converter
