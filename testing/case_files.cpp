/*
 * Builds sample case records from an entry number and joins records into the contents of a year
 * file.
 */
#include "testing/case_files.h"

namespace blotbook::testing {

using records::Field;

records::CaseRecord filled_case(int entry, char status) {
  records::CaseRecord record;
  record.bytes[0] = status;
  record.set_record_number(static_cast<std::int16_t>(entry));
  const std::string number = std::to_string(entry);
  // The entry appears in several fields: 12 gives "91-12", "DOE 12" and "12 ELM ST", so a mixed-up
  // record shows in any of them.
  record.set_field(Field::case_number, "91-" + number);
  record.set_field(Field::name, "DOE " + number);
  record.set_field(Field::date_of_birth, "01.02.61");
  record.set_field(Field::sex, "MALE");
  record.set_field(Field::race, "WHITE");
  record.set_field(Field::street_address, number + " ELM ST");
  record.set_field(Field::city, "AUSTIN");
  record.set_field(Field::state, "TX");
  record.set_field(Field::zip, "78704-1522");
  record.set_field(Field::offense, "THEFT UNDER $750");
  record.set_field(Field::date_of_arrest, "03.15.91");
  record.set_field(Field::remarks_1, "NONE");
  record.set_field(Field::adjudication, "PENDING TRIAL");
  return record;
}

std::string year_file_bytes(const std::vector<records::CaseRecord>& cases) {
  std::string bytes;
  // Appending by length keeps zero bytes inside a record, and no separator is added, so each
  // record starts at a multiple of the record size.
  for (const auto& record : cases) bytes.append(record.bytes.data(), record.bytes.size());
  return bytes;
}

}  // namespace blotbook::testing
