#include "converter/old_record.h"

#include <array>
#include <cstring>

namespace blotbook::converter {
namespace {

using recordbook::Field;

// A converted record before the old fields go in: blanks and the marks "**" and
// "*****-****" where the old format had no field.
const recordbook::CaseRecord& converted_record_template() {
  static const recordbook::CaseRecord record = [] {
    recordbook::CaseRecord marks;
    marks.set_field(Field::race, "**");
    marks.set_field(Field::sex, "**");
    marks.set_field(Field::state, "**");
    marks.set_field(Field::zip, "*****-****");
    marks.set_field(Field::remarks_2, "**");
    return marks;
  }();
  return record;
}

// Where each old field goes, and whether it is upper-cased on the way.
struct Mapping {
  OldField from;
  Field to;
  bool upper_cased;
};

constexpr std::array<Mapping, 11> mappings{{
    {OldField::number, Field::record_number, false},  // its fourth byte stays blank
    {OldField::status, Field::status, false},
    {OldField::case_number, Field::case_number, false},
    {OldField::name, Field::name, true},
    {OldField::date_of_birth, Field::date_of_birth, false},
    {OldField::street_address, Field::street_address, true},
    {OldField::city, Field::city, true},
    {OldField::offense, Field::offense, true},
    {OldField::date_of_arrest, Field::date_of_arrest, false},
    {OldField::remarks, Field::remarks_1, true},
    {OldField::adjudication, Field::adjudication, true},
}};

constexpr recordbook::FieldLayout old_layout(OldField field) {
  return old_field_layouts[static_cast<std::size_t>(field)];
}

constexpr bool every_old_field_fits() {
  for (const Mapping& mapping : mappings) {
    if (old_layout(mapping.from).width > recordbook::layout(mapping.to).width) return false;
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

void convert_record(const OldRecord& old, recordbook::CaseRecord& record) {
  record = converted_record_template();
  for (const Mapping& mapping : mappings) {
    const recordbook::FieldLayout source = old_layout(mapping.from);
    char* target = record.bytes.data() + recordbook::layout(mapping.to).offset;
    // The blanks after a shorter old field stay as the template has them.
    std::memcpy(target, old.data() + source.offset, source.width);
    if (mapping.upper_cased) upper_case(target, source.width);
  }
}

std::uintmax_t old_record_count(std::uintmax_t file_length) {
  return file_length / old_record_size;
}

}  // namespace blotbook::converter
