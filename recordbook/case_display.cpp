/*
 * Draws one case as a header with its entry number and a block of fourteen rows below it. The
 * header must come first: the default one blanks parts of rows 6 and 7, which the case rows then
 * fill, and the other order would wipe the case number and name.
 */
#include "recordbook/case_display.h"

#include <array>
#include <string_view>

#include "recordbook/operation_screen.h"

namespace blotbook::recordbook {
namespace {

struct CaseRow {
  std::string_view label;  // empty: the value alone, from column 41
  records::Field field;
};

// Position decides the row: the first line goes to row 6 and the fourteenth, Adjudication, to row
// 19. Labels are 18 characters long, so from column 23 their values start at 41, the column set
// directly for the unlabelled second remarks row.
constexpr std::array<CaseRow, 14> case_rows{{
    {"Case #........... ", records::Field::case_number},
    {"Name............. ", records::Field::name},
    {"Date of Birth.... ", records::Field::date_of_birth},
    {"Sex.............. ", records::Field::sex},
    {"Race............. ", records::Field::race},
    {"Street Address... ", records::Field::street_address},
    {"City............. ", records::Field::city},
    {"State............ ", records::Field::state},
    {"ZIP.............. ", records::Field::zip},
    {"Offense.......... ", records::Field::offense},
    {"Date of Arrest... ", records::Field::date_of_arrest},
    {"Remarks.......... ", records::Field::remarks_1},
    {"", records::Field::remarks_2},
    {"Adjudication..... ", records::Field::adjudication},
}};

constexpr int first_case_row = 6;

}  // namespace

void show_entry_header(console::Console& console, const EntryHeader& header, int number) {
  for (const Blank& blank : header.blanks) {
    if (blank.count > 0) blank_at(console, blank.row, blank.column, blank.count);
  }
  write_at(console, header.label);
  console.write_number(number, true);
}

void show_case_rows(console::Console& console, const records::CaseRecord& record) {
  int row = first_case_row;
  for (const CaseRow& case_row : case_rows) {
    if (case_row.label.empty()) {
      console.locate(row, 41);
    } else {
      write_at(console, row, 23, case_row.label);
    }
    console.write(record.field(case_row.field), true);
    ++row;
  }
}

void show_case(console::Console& console, int number, const records::CaseRecord& record,
               const EntryHeader& header) {
  show_entry_header(console, header, number);
  show_case_rows(console, record);
}

}  // namespace blotbook::recordbook
