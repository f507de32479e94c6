#include "records/stored_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::records {
namespace {

// A record whose field holds `code` then the codes after it, across its whole width.
CaseRecord record_with(Field field, int code) {
  CaseRecord record;
  record.set_record_number(7);
  record.bytes[0] = 'Y';
  const FieldLayout at = layout(field);
  for (std::size_t i = 0; i < at.width; ++i) {
    record.bytes[at.offset + i] = static_cast<char>((code + i) % 256);
  }
  return record;
}

// Every field with every byte value at each of its places, and with each byte filling
// it (so trailing bytes of each value are seen too).
TEST(StoredFieldsTest, EveryByteOfEveryFieldComesBack) {
  for (std::size_t index = 0; index < field_layouts.size(); ++index) {
    const auto field = static_cast<Field>(index);
    for (int code = 0; code < 256; ++code) {
      CaseRecord filled = record_with(field, code);
      const FieldLayout at = layout(field);
      std::fill_n(filled.bytes.data() + at.offset, at.width, static_cast<char>(code));
      for (const CaseRecord& record : {record_with(field, code), filled}) {
        EXPECT_EQ(record_of_stored_fields(stored_fields(record)), record)
            << "field " << index << ", byte " << code;
      }
    }
  }
}

TEST(StoredFieldsTest, FieldsAreKeptAsReadableText) {
  CaseRecord record;
  record.bytes[0] = 'N';
  record.set_record_number(-2);
  record.set_field(Field::name, "GARCIA");
  record.bytes[layout(Field::name).offset + 4] = '\xD6';  // code page 437's Í
  const StoredFields fields = stored_fields(record);
  EXPECT_EQ(fields[static_cast<std::size_t>(Field::status)], "deleted");
  EXPECT_EQ(fields[static_cast<std::size_t>(Field::record_number)], "-2");
  EXPECT_EQ(fields[static_cast<std::size_t>(Field::name)], "GARC╓A");
  EXPECT_EQ(fields[static_cast<std::size_t>(Field::city)], "");
}

TEST(StoredFieldsTest, FieldsNoRecordCanHoldAreRefused) {
  const StoredFields good = stored_fields(CaseRecord());
  struct Case {
    Field field;
    std::string value;
  };
  const Case refused[] = {
      {Field::status, ""},
      {Field::status, "Y"},
      {Field::status, "AB"},
      {Field::record_number, "12a"},
      {Field::record_number, ""},
      {Field::record_number, "-32769"},
      {Field::record_number, "4294967296"},
      {Field::state, "ABC"},
      {Field::name, "\u20AC"},
  };
  for (const Case& bad : refused) {
    StoredFields fields = good;
    fields[static_cast<std::size_t>(bad.field)] = bad.value;
    EXPECT_EQ(record_of_stored_fields(fields), std::nullopt) << bad.value;
  }
}

}  // namespace
}  // namespace blotbook::records
