/*
 * Splits text into items with one position that only moves forward, and reads a typed answer as a
 * single text or a 16-bit number. read_item stops in front of the separator and leaves it unread;
 * next_text then skips it to reach further items, while single_item and whole_number_item reject
 * an answer with anything left there.
 */
#include "console/item_reader.h"

#include <limits>

#include "console/console.h"
#include "text/ascii_text.h"

namespace blotbook::console {
namespace {

bool is_line_end(char character) {
  return character == '\r' || character == '\n';
}

}  // namespace

void ItemReader::skip_blanks() {
  while (position_ < text_.size() && text::is_blank(text_[position_])) ++position_;
}

bool ItemReader::at_line_end() const {
  return position_ == text_.size() || is_line_end(text_[position_]);
}

// Moves the position past the blanks even when the answer is false. A line end is not a blank, so
// one left over counts as something.
bool ItemReader::only_blanks_left() {
  skip_blanks();
  return position_ == text_.size();
}

ItemReader::Item ItemReader::read_item() {
  skip_blanks();
  Item item;
  if (position_ < text_.size() && text_[position_] == '"') {
    item.quoted = true;
    ++position_;
    // An unclosed quote ends with its line, so it cannot swallow the items below it.
    while (!at_line_end() && text_[position_] != '"') item.text += text_[position_++];
    if (position_ < text_.size() && text_[position_] == '"') ++position_;
    skip_blanks();
    return item;
  }
  while (!at_line_end() && text_[position_] != ',') item.text += text_[position_++];
  while (!item.text.empty() && text::is_blank(item.text.back())) item.text.pop_back();
  return item;
}

// CR LF counts as one separator, or such a line would add an empty item after it. In "A"junk,B the
// junk is dropped here.
void ItemReader::skip_separator() {
  while (!at_line_end() && text_[position_] != ',') ++position_;
  if (position_ == text_.size()) return;
  const bool carriage_return = text_[position_] == '\r';
  ++position_;
  if (carriage_return && position_ < text_.size() && text_[position_] == '\n') ++position_;
}

std::optional<std::string> ItemReader::next_text() {
  if (only_blanks_left()) return std::nullopt;
  Item item = read_item();
  skip_separator();
  return std::move(item.text);
}

std::optional<std::string> single_item(std::string_view line) {
  ItemReader reader(line);
  ItemReader::Item item = reader.read_item();
  if (!reader.only_blanks_left()) return std::nullopt;
  return std::move(item.text);
}

WholeNumberAnswer whole_number_item(std::string_view line) {
  ItemReader reader(line);
  const ItemReader::Item item = reader.read_item();
  if (!reader.only_blanks_left() || item.quoted) return {};
  std::string_view digits = item.text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    digits.remove_prefix(1);
    // A sign alone is no number, unlike an empty answer.
    if (digits.empty()) return {};
  }
  // Enter alone is the number 0.
  long value = 0;
  for (const char digit : digits) {
    // Digits past the limit are still checked, so 99999x gives redo, not overflow.
    if (digit < '0' || digit > '9') return {};
    // Counting stops just past the 16-bit range, so long answers cannot overflow here.
    if (value <= 32768) value = value * 10 + (digit - '0');
  }
  // The sign comes before the range check, so -32768 is a number while 32768 overflows.
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return {WholeNumberAnswer::Kind::overflow};
  }
  return {WholeNumberAnswer::Kind::number, static_cast<std::int16_t>(value)};
}

}  // namespace blotbook::console
