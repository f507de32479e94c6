#include "recordbook/printed_page.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace blotbook::recordbook {
namespace {

using records::CaseRecord;
using records::Field;

// Where a field's bytes stand in the laid-out case lines.
struct FieldSlot {
  std::size_t offset;
  Field field;
};

// The case lines after the record number, by the line rules; each field's place is noted
// in slots when they are given.
class CaseLines {
 public:
  CaseLines(console::PrinterLines& lines, const CaseRecord& record, std::vector<FieldSlot>* slots)
      : lines_(lines), record_(record), slots_(slots) {}

  void lay_out() {
    labelled("Case Number:", Field::case_number);
    labelled("Defendant's Name:", Field::name);
    lines_.tab(5);
    lines_.text("Date Of Birth:");
    field_at(25, Field::date_of_birth);
    lines_.tab(38);
    lines_.text("Sex:");
    field_at(43, Field::sex);
    lines_.tab(51);
    lines_.text("Race:");
    field_at(57, Field::race);
    lines_.end_line();
    labelled("Street Address:", Field::street_address);
    labelled("City:", Field::city);
    labelled("State:", Field::state);
    labelled("ZIP:", Field::zip);
    labelled("Offense:", Field::offense);
    labelled("Date Of Arrest:", Field::date_of_arrest);
    labelled("Remarks:", Field::remarks_1);
    field_at(25, Field::remarks_2);
    lines_.end_line();
    labelled("Adjudication:", Field::adjudication);
    lines_.end_line();
  }

 private:
  // A label from column 5 and its field from column 25, then the line end.
  void labelled(std::string_view label, Field field) {
    lines_.tab(5);
    lines_.text(label);
    field_at(25, field);
    lines_.end_line();
  }

  void field_at(int column, Field field) {
    lines_.tab(column);
    const std::string_view text = record_.field_bytes(field);
    lines_.text(text);
    if (slots_) slots_->push_back({lines_.bytes().size() - text.size(), field});
  }

  console::PrinterLines& lines_;
  const CaseRecord& record_;
  std::vector<FieldSlot>* slots_;
};

// A case block laid out once with blank fields: the record line up to the number's
// digits, and from the blank after them to the block's end, with where each field goes.
struct CaseLayout {
  std::string before_digits;
  std::string after_digits;
  std::vector<FieldSlot> slots;  // offsets in after_digits
};

const CaseLayout& case_layout() {
  static const CaseLayout layout = [] {
    console::PrinterLines lines;
    CaseLayout laid_out;
    lines.tab(3);
    lines.text("RECORD # ");
    // A number is a blank, its digits and a blank; the line ends after it, so nothing
    // after the digits depends on how many there are.
    lines.text(" ");
    laid_out.before_digits = std::move(lines.bytes());
    lines.bytes().clear();
    lines.text(" ", true);
    CaseLines(lines, CaseRecord{}, &laid_out.slots).lay_out();
    laid_out.after_digits = std::move(lines.bytes());
    return laid_out;
  }();
  return layout;
}

// Control characters take no position on a printed line, so they move a tab that follows
// on the same line. Only Date of birth and Sex are followed by one; in every other field
// the line ends after the field whatever its bytes, and no field reaches column 80.
bool fits_fixed_layout(const CaseRecord& record) {
  const auto takes_position = [](char c) { return static_cast<unsigned char>(c) >= 32; };
  for (const Field field : {Field::date_of_birth, Field::sex}) {
    const std::string_view text = record.field_bytes(field);
    if (!std::all_of(text.begin(), text.end(), takes_position)) return false;
  }
  return true;
}

}  // namespace

PrintedPages::PrintedPages(console::Console& console, std::string_view year, std::string owner_name)
    : console_(console), year_(year), owner_name_(std::move(owner_name)) {
  lines_.bytes().reserve(block_bytes + case_layout().after_digits.size() + 1024);
}

void PrintedPages::header() {
  lines_.tab(20);
  lines_.text("***   ACTIVE ARREST CASES FOR ");
  lines_.text(year_);
  lines_.text("   ***", true);
  lines_.end_line();
  lines_.tab(2);
  lines_.text(owner_name_);
  lines_.text("'s Listing As Of ");
  lines_.text(console_.date());
  lines_.tab(70);
  lines_.text("PAGE");
  lines_.number(page_++, true);
  lines_.end_line();
  send_when_full();
}

void PrintedPages::case_block(int number, const CaseRecord& record) {
  if (number < 0 || lines_.column() != 1 || !fits_fixed_layout(record)) {
    lines_.tab(3);
    lines_.text("RECORD # ");
    lines_.number(number, true);
    CaseLines(lines_, record, nullptr).lay_out();
    send_when_full();
    return;
  }
  const CaseLayout& layout = case_layout();
  std::string& bytes = lines_.bytes();
  bytes += layout.before_digits;
  char digits[8];
  bytes.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  const std::size_t start = bytes.size();
  bytes += layout.after_digits;
  for (const FieldSlot& slot : layout.slots) {
    const std::string_view text = record.field_bytes(slot.field);
    std::memcpy(bytes.data() + start + slot.offset, text.data(), text.size());
  }
  send_when_full();
}

void PrintedPages::form_feed() {
  lines_.text("\f");
}

void PrintedPages::finish() {
  console_.print_laid_out(lines_.bytes());
  lines_.bytes().clear();
  console_.print_finish();
}

void PrintedPages::send_when_full() {
  if (lines_.bytes().size() < block_bytes) return;
  console_.print_laid_out(lines_.bytes());
  lines_.bytes().clear();
}

}  // namespace blotbook::recordbook
