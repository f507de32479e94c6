#include "records/stored_fields.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "text/code_page_437.h"
#include "text/stored_text.h"
#include "text/utf8_text.h"

namespace blotbook::records {
namespace {

constexpr std::size_t status_index = static_cast<std::size_t>(Field::status);
constexpr std::size_t number_index = static_cast<std::size_t>(Field::record_number);
constexpr std::int64_t blank_pair = 0x2020;

// The record number's four bytes as one number: the 16-bit number itself while the two
// bytes after it are blanks, as the record book always leaves them; any other pair of
// bytes is kept in the multiples of 65536 above it, so every byte comes back.
std::int64_t number_of_bytes(const CaseRecord& record) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(record.bytes[at]); };
  const auto number = static_cast<std::int16_t>(byte(1) | (byte(2) << 8));
  const std::int64_t tail = (byte(3) | (byte(4) << 8)) ^ blank_pair;
  return number + tail * 65536;
}

bool set_number_bytes(const std::string& text, CaseRecord& record) {
  std::int64_t value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // The number left below the tail is a 16-bit signed one.
  if (value < -32768) return false;
  const std::int64_t tail = (value + 32768) / 65536;
  if (tail > 0xFFFF) return false;
  record.set_record_number(static_cast<std::int16_t>(value - tail * 65536));
  const std::int64_t pair = tail ^ blank_pair;
  record.bytes[3] = static_cast<char>(pair & 0xFF);
  record.bytes[4] = static_cast<char>(pair >> 8);
  return true;
}

std::string stored_status(char status) {
  if (status == 'Y') return "active";
  if (status == 'N') return "deleted";
  return text::utf8_of(
      text::character_of_code_page_437(static_cast<std::uint8_t>(status), text::Utf8Form::stored));
}

std::optional<char> status_of_stored(const std::string& text) {
  if (text == "active") return 'Y';
  if (text == "deleted") return 'N';
  // A stored blank status is the one character kept, never an empty text.
  if (text.empty()) return std::nullopt;
  const std::optional<std::string> byte = text::code_page_437_of_stored_text(text, 1);
  if (!byte || *byte == "Y" || *byte == "N") return std::nullopt;
  return (*byte)[0];
}

}  // namespace

StoredFields stored_fields(const CaseRecord& record) {
  StoredFields fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto field = static_cast<Field>(i);
    if (field == Field::status) {
      fields[i] = stored_status(record.bytes[0]);
    } else if (field == Field::record_number) {
      fields[i] = std::to_string(number_of_bytes(record));
    } else {
      fields[i] = text::stored_text_of_code_page_437(record.field_bytes(field));
    }
  }
  return fields;
}

std::optional<CaseRecord> record_of_stored_fields(const StoredFields& fields) {
  CaseRecord record;
  const std::optional<char> status = status_of_stored(fields[status_index]);
  if (!status || !set_number_bytes(fields[number_index], record)) return std::nullopt;
  record.bytes[0] = *status;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i == status_index || i == number_index) continue;
    const FieldLayout at = field_layouts[i];
    const std::optional<std::string> bytes =
        text::code_page_437_of_stored_text(fields[i], at.width);
    if (!bytes) return std::nullopt;
    bytes->copy(record.bytes.data() + at.offset, at.width);
  }
  return record;
}

}  // namespace blotbook::records
