#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/case_record.h"

// The 235-byte case record of the 3.x versions and its conversion to the current record.
namespace blotbook::converter {

inline constexpr std::size_t old_record_size = 235;

// The eleven old fields in record order.
enum class OldField {
  status,
  number,
  case_number,
  name,
  date_of_birth,
  street_address,
  city,
  offense,
  date_of_arrest,
  remarks,
  adjudication,
};

inline constexpr std::array<records::FieldLayout, 11> old_field_layouts{{
    {0, 1},     // status
    {1, 3},     // number
    {4, 15},    // case number
    {19, 30},   // name
    {49, 8},    // date of birth
    {57, 25},   // street address
    {82, 25},   // city
    {107, 40},  // offense
    {147, 8},   // date of arrest
    {155, 40},  // remarks
    {195, 40},  // adjudication
}};

// The bytes of one old record.
using OldRecord = std::array<char, old_record_size>;

// A converted record before the old fields go in: blanks, and the marks "**" and
// "*****-****" where the old format had no field.
const records::CaseRecord& converted_record_template();

// Puts an old record's fields, copied or upper-cased, into a record that holds the
// template's bytes everywhere else. Only the fields' bytes are written, so a buffer of
// records filled once from the template takes one old record after another.
void put_old_fields(const OldRecord& old, records::CaseRecord& record);

// Records in an old file of this length; a partial record at the end does not count.
std::uintmax_t old_record_count(std::uintmax_t file_length);

}  // namespace blotbook::converter
