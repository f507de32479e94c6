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

void show_case_rows(Session& session) {
  console::Console& console = session.console;
  int row = first_case_row;
  for (const CaseRow& case_row : case_rows) {
    if (case_row.label.empty()) {
      console.locate(row, 41);
    } else {
      write_at(console, row, 23, case_row.label);
    }
    console.write(session.record.field(case_row.field), true);
    ++row;
  }
}

void show_case(Session& session) {
  console::Console& console = session.console;
  blank_at(console, 5, 20, 35);
  blank_at(console, 6, 20, 35);
  blank_at(console, 7, 20, 30);
  write_at(console, 4, 34, "Entry Number ");
  console.write_number(session.current_entry, true);
  blank_at(console, 5, 1, 79);
  show_case_rows(session);
}

}  // namespace blotbook::recordbook
