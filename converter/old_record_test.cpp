/*
 * Checks the conversion of old records against expected bytes that the tests work out for
 * themselves, without the mapping table or the word-wise upper-casing. Input is either readable
 * text laid out as an old record or computed bytes, and it passes through one helper that starts
 * from a fresh copy of the template.
 */
#include "converter/old_record.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/case_builder.h"

namespace blotbook::converter {
namespace {

using records::CaseRecord;
using records::Field;

using testing::pad;

// Shorter input leaves blanks at the end and longer input is cut at the record's size, so the copy
// stays inside both buffers.
OldRecord old_record(std::string_view bytes) {
  OldRecord old;
  old.fill(' ');
  std::copy_n(bytes.data(), std::min(bytes.size(), old.size()), old.data());
  return old;
}

// One old record converted on its own, as the conversion does it record after record.
CaseRecord converted(const OldRecord& old) {
  // A copy, because the template is shared and constant; the marks and the blanks after shorter
  // fields come from it.
  CaseRecord record = converted_record_template();
  put_old_fields(old, record);
  return record;
}

// An old record of these field texts, each padded to its old width.
std::string old_bytes(char status, std::string_view number, std::string_view case_number,
                      std::string_view name, std::string_view street_address) {
  // The parts must follow the order of old_field_layouts, and their widths must add up to the
  // record: 1 + 3 + 15 + 30 + 8 + 25 + 25 + 40 + 8 + 40 + 40 = 235.
  return std::string(1, status) + pad(number, 3) + pad(case_number, 15) + pad(name, 30) +
         pad("01.02.60", 8) + pad(street_address, 25) + pad("dallas", 25) +
         pad("theft of a bicycle", 40) + pad("07.08.88", 8) + pad("released on bond", 40) +
         pad("guilty \x82t\xa4", 40);
}

TEST(OldRecordTest, ConvertsEveryFieldByTheMappingTable) {
  // Fills the old field completely, so the last overlapping word shows in the result: 25 bytes are
  // copied as words at 0, 8, 16 and 17.
  const std::string street = "1234 elm street apt 5b x.";  // 25 characters
  ASSERT_EQ(street.size(), 25u);
  // The explicit length 3 keeps the zero byte, where a view made from the bare literal would end.
  const CaseRecord record = converted(old_record(
      old_bytes('Y', std::string_view("\x07\x00z", 3), "cr-88-12", "smith john", street)));

  // The 'z' in the number stays small because that field is copied as it is, while the bytes 82h
  // and A4h pass through upper-casing unchanged.
  const std::string expected =
      std::string("Y") + std::string("\x07\x00z ", 4) + pad("cr-88-12", 15) +
      pad("SMITH JOHN", 30) + pad("01.02.60", 8) + pad("**", 15) + pad("**", 6) +
      pad("1234 ELM STREET APT 5B X.", 40) + pad("DALLAS", 40) + pad("**", 2) +
      pad("*****-****", 10) + pad("THEFT OF A BICYCLE", 40) + pad("07.08.88", 8) +
      pad("RELEASED ON BOND", 40) + pad("**", 40) + pad("GUILTY \x82T\xa4", 40);
  ASSERT_EQ(expected.size(), records::record_size);
  EXPECT_EQ(std::string(record.bytes.data(), record.bytes.size()), expected);
}

TEST(OldRecordTest, UpperCasingChangesOnlyTheLettersAToZWhereverTheyStand) {
  const struct {
    OldField from;
    Field to;
  } upper_cased[] = {
      {OldField::name, Field::name},         {OldField::street_address, Field::street_address},
      {OldField::city, Field::city},         {OldField::offense, Field::offense},
      {OldField::remarks, Field::remarks_1}, {OldField::adjudication, Field::adjudication},
  };
  // Every byte value at every position of the upper-cased fields, over 256 records.
  for (int shift = 0; shift < 256; ++shift) {
    SCOPED_TRACE(shift);
    OldRecord old;
    // At a fixed position the shift alone runs through all 256 values; position 3 holds 'a' (97)
    // at shift 76, since 21 + 76 = 97. The step of 7 puts unlike bytes side by side, so a carry
    // between the bytes of a word would show.
    for (std::size_t i = 0; i < old.size(); ++i)
      old[i] = static_cast<char>(i * 7 + static_cast<std::size_t>(shift));
    const CaseRecord record = converted(old);
    for (const auto& [from, to] : upper_cased) {
      const records::FieldLayout at = old_field_layouts[static_cast<std::size_t>(from)];
      std::string expected(old.data() + at.offset, at.width);
      for (char& c : expected) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      // Comparing the whole new field also covers the blanks after a shorter old one, such as the
      // city, which grows from 25 to 40.
      EXPECT_EQ(record.field(to), pad(expected, records::layout(to).width));
    }
  }
}

TEST(OldRecordTest, StatusByteIsCarriedOverUnchanged) {
  for (const char status : {'N', 'Y', ' ', 'x'}) {
    SCOPED_TRACE(status);
    const CaseRecord record = converted(old_record(old_bytes(status, "1", "A", "B", "C")));
    EXPECT_EQ(record.field(records::Field::status), std::string(1, status));
    EXPECT_EQ(record.deleted(), status == 'N');
  }
}

TEST(OldRecordTest, CountsWholeRecordsOnly) {
  // 234 is one byte short of a record, and 500 leaves 30 bytes after two whole ones.
  const std::pair<std::uintmax_t, std::uintmax_t> cases[] = {
      {0, 0}, {234, 0}, {235, 1}, {470, 2}, {500, 2}, {235 * 32767, 32767}};
  for (const auto& [length, count] : cases) {
    EXPECT_EQ(old_record_count(length), count) << "length " << length;
  }
}

}  // namespace
}  // namespace blotbook::converter
