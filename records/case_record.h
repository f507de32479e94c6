#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The 339-byte case record, shared by the record book and the data file converter.
namespace blotbook::records {

inline constexpr std::size_t record_size = 339;
// Record numbers are 16-bit signed, so a yearly data file holds at most this many.
inline constexpr int most_records = 32767;

// The sixteen fields in record order (Race is stored before Sex).
enum class Field {
  status,
  record_number,
  case_number,
  name,
  date_of_birth,
  race,
  sex,
  street_address,
  city,
  state,
  zip,
  offense,
  date_of_arrest,
  remarks_1,
  remarks_2,
  adjudication,
};

struct FieldLayout {
  std::size_t offset;
  std::size_t width;
};

inline constexpr std::array<FieldLayout, 16> field_layouts{{
    {0, 1},     // status
    {1, 4},     // record number
    {5, 15},    // case number
    {20, 30},   // name
    {50, 8},    // date of birth
    {58, 15},   // race
    {73, 6},    // sex
    {79, 40},   // street address
    {119, 40},  // city
    {159, 2},   // state
    {161, 10},  // zip
    {171, 40},  // offense
    {211, 8},   // date of arrest
    {219, 40},  // remarks 1
    {259, 40},  // remarks 2
    {299, 40},  // adjudication
}};

constexpr FieldLayout layout(Field field) {
  return field_layouts[static_cast<std::size_t>(field)];
}

// The fourteen case fields in the order of the screens (edit lines 01 to 14).
inline constexpr std::array<Field, 14> screen_order{
    Field::case_number, Field::name,           Field::date_of_birth,  Field::sex,
    Field::race,        Field::street_address, Field::city,           Field::state,
    Field::zip,         Field::offense,        Field::date_of_arrest, Field::remarks_1,
    Field::remarks_2,   Field::adjudication,
};

// One case: the record's bytes, every field space-padded text.
struct CaseRecord {
  std::array<char, record_size> bytes;

  CaseRecord() { bytes.fill(' '); }

  // The field's bytes in the record, at its full width, trailing blanks included.
  std::string_view field_bytes(Field which) const {
    const FieldLayout at = layout(which);
    return {bytes.data() + at.offset, at.width};
  }

  // The same as a text of its own.
  std::string field(Field which) const { return std::string(field_bytes(which)); }

  // Stores a value left-justified, padded with blanks and cut to the field width.
  void set_field(Field which, std::string_view value) {
    const FieldLayout at = layout(which);
    const std::size_t length = std::min(value.size(), at.width);
    std::copy_n(value.data(), length, bytes.data() + at.offset);
    std::fill_n(bytes.data() + at.offset + length, at.width - length, ' ');
  }

  // Only "N" marks a deleted case; any other status byte is an active one.
  bool deleted() const { return bytes[0] == 'N'; }

  // The record's own number: 16-bit two's complement, low byte first, then two blanks.
  void set_record_number(std::int16_t number) {
    const auto value = static_cast<std::uint16_t>(number);
    bytes[1] = static_cast<char>(value & 0xFF);
    bytes[2] = static_cast<char>(value >> 8);
    bytes[3] = ' ';
    bytes[4] = ' ';
  }

  bool operator==(const CaseRecord&) const = default;
};

}  // namespace blotbook::records
