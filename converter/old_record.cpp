#include "converter/old_record.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace blotbook::converter {
namespace {

using records::Field;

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

// The eight bytes at from with the letters a to z changed to upper case. In each byte the
// low seven bits plus 80h - 'a' reach the top bit from 'a' on, plus 80h - '{' from past
// 'z'; neither sum carries into the next byte. Bytes from 80h on stay as they are.
inline std::uint64_t upper_cased_word(const char* from) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  const std::uint64_t heptets = word & ~highs;
  const std::uint64_t from_a = heptets + (0x80 - 'a') * ones;
  const std::uint64_t past_z = heptets + (0x80 - 'z' - 1) * ones;
  const std::uint64_t lower_case = from_a & ~past_z & ~word & highs;
  return word ^ (lower_case >> 2);  // 80h >> 2 is the 20h between a letter's two cases
}

// Copies the text upper-cased, eight bytes at a time; it is at least eight bytes long.
// Each word is read from the source, never from what was just stored, so the last word
// may overlap the one before it and no store waits on a load of itself.
inline void copy_upper_cased(char* to, const char* from, std::size_t length) {
  constexpr std::size_t word = sizeof(std::uint64_t);
  for (std::size_t i = 0;; i += word) {
    if (i + word > length) i = length - word;
    const std::uint64_t upper = upper_cased_word(from + i);
    std::memcpy(to + i, &upper, word);
    if (i + word == length) return;
  }
}

// One field, its place and width fixed when compiled, so the copy and the upper-casing
// of a block's records run without a call or a loop over the mapping table.
template <Mapping mapping>
void put_field(const OldRecord& old, records::CaseRecord& record) {
  constexpr records::FieldLayout source = old_layout(mapping.from);
  char* target = record.bytes.data() + records::layout(mapping.to).offset;
  // The blanks after a shorter old field stay as the template has them.
  static_assert(!mapping.upper_cased || source.width >= sizeof(std::uint64_t));
  if constexpr (mapping.upper_cased) {
    copy_upper_cased(target, old.data() + source.offset, source.width);
  } else {
    std::memcpy(target, old.data() + source.offset, source.width);
  }
}

template <std::size_t... index>
void put_fields(const OldRecord& old, records::CaseRecord& record, std::index_sequence<index...>) {
  (put_field<mappings[index]>(old, record), ...);
}

}  // namespace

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

void put_old_fields(const OldRecord& old, records::CaseRecord& record) {
  put_fields(old, record, std::make_index_sequence<mappings.size()>{});
}

std::uintmax_t old_record_count(std::uintmax_t file_length) {
  return file_length / old_record_size;
}

}  // namespace blotbook::converter
