/*
 * Makes case records and the file bytes they form, for tests to store, read back and compare.
 * Texts derive from the entry number, so a test can work out the expected fields of any case; the
 * conversions between records and bytes simply join or split at the fixed record size.
 */
#include "testing/case_builder.h"

#include <algorithm>

namespace blotbook::testing {

using records::Field;

records::CaseRecord filled_case(int entry, char status) {
  const std::string number = std::to_string(entry);
  return filled_case(entry, "DEFENDANT " + number, status);
}

records::CaseRecord filled_case(int entry, std::string_view name, char status) {
  records::CaseRecord record;
  record.bytes[0] = status;
  // The number is narrowed to 16 bits while the texts use the full int, so the two agree only up
  // to 32767.
  record.set_record_number(static_cast<std::int16_t>(entry));
  const std::string number = std::to_string(entry);
  record.set_field(Field::case_number, "C-" + number);
  record.set_field(Field::name, name);
  record.set_field(Field::date_of_birth, "01.02.61");
  record.set_field(Field::race, "WHITE");
  record.set_field(Field::sex, "MALE");
  record.set_field(Field::street_address, number + " MAIN STREET");
  record.set_field(Field::city, "SPRINGFIELD");
  record.set_field(Field::state, "TX");
  record.set_field(Field::zip, "75001-1234");
  record.set_field(Field::offense, "THEFT");
  record.set_field(Field::date_of_arrest, "03.15.91");
  record.set_field(Field::remarks_1, "REMARK " + number);
  record.set_field(Field::adjudication, "PENDING TRIAL");
  return record;
}

records::CaseRecord deleted(records::CaseRecord record) {
  // The record was passed by value, so the caller's stays as it was; only the status byte changes.
  record.bytes[0] = 'N';
  return record;
}

std::string bytes_of(const records::CaseRecord& record) {
  return std::string(record.bytes.data(), record.bytes.size());
}

std::string year_file_bytes(const std::vector<records::CaseRecord>& cases) {
  std::string bytes;
  for (const auto& record : cases) bytes += bytes_of(record);
  return bytes;
}

std::vector<records::CaseRecord> year_file_cases(std::string_view bytes) {
  // The division drops an incomplete record at the end: with 339-byte records, 700 bytes give 2
  // cases and the last 22 bytes are ignored.
  std::vector<records::CaseRecord> cases(bytes.size() / records::record_size);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::copy_n(bytes.data() + i * records::record_size, records::record_size,
                cases[i].bytes.data());
  }
  return cases;
}

std::string pad(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Resizing both fills and cuts: at width 3, "7" gains two blanks and "1234" becomes "123".
  padded.resize(width, ' ');
  return padded;
}

std::string old_case(char status, std::string_view number, std::string_view name) {
  // The widths add up to the record's length, 1+3+15+30+8+25+25+40+8+40+40 = 235, so changing one
  // shifts every later field.
  return std::string(1, status) + pad(number, 3) + pad("cr-88-" + std::string(number), 15) +
         pad(name, 30) + pad("01.02.60", 8) + pad("12 elm st", 25) + pad("dallas", 25) +
         pad("theft", 40) + pad("07.08.88", 8) + pad("none", 40) + pad("pending", 40);
}

}  // namespace blotbook::testing
