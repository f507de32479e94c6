#include "recordbook/printed_page.h"

namespace blotbook::recordbook {
namespace {

// A label from column 5 and its field from column 25, then the line end.
void print_labelled(console::Console& console, std::string_view label,
                    const records::CaseRecord& record, records::Field field) {
  console.print_tab(5);
  console.print(label);
  console.print_tab(25);
  console.print(record.field(field), true);
}

}  // namespace

void print_page_header(console::Console& console, std::string_view year,
                       std::string_view owner_name, int page) {
  console.print_tab(20);
  console.print("***   ACTIVE ARREST CASES FOR ");
  console.print(year);
  console.print("   ***", true);
  console.print_end_line();
  console.print_tab(2);
  console.print(owner_name);
  console.print("'s Listing As Of ");
  console.print(console.date());
  console.print_tab(70);
  console.print("PAGE");
  console.print_number(page, true);
  console.print_end_line();
}

void print_case_block(console::Console& console, int number, const records::CaseRecord& record) {
  console.print_tab(3);
  console.print("RECORD # ");
  console.print_number(number, true);
  print_labelled(console, "Case Number:", record, records::Field::case_number);
  print_labelled(console, "Defendant's Name:", record, records::Field::name);
  console.print_tab(5);
  console.print("Date Of Birth:");
  console.print_tab(25);
  console.print(record.field(records::Field::date_of_birth));
  console.print_tab(38);
  console.print("Sex:");
  console.print_tab(43);
  console.print(record.field(records::Field::sex));
  console.print_tab(51);
  console.print("Race:");
  console.print_tab(57);
  console.print(record.field(records::Field::race), true);
  print_labelled(console, "Street Address:", record, records::Field::street_address);
  print_labelled(console, "City:", record, records::Field::city);
  print_labelled(console, "State:", record, records::Field::state);
  print_labelled(console, "ZIP:", record, records::Field::zip);
  print_labelled(console, "Offense:", record, records::Field::offense);
  print_labelled(console, "Date Of Arrest:", record, records::Field::date_of_arrest);
  print_labelled(console, "Remarks:", record, records::Field::remarks_1);
  console.print_tab(25);
  console.print(record.field(records::Field::remarks_2), true);
  print_labelled(console, "Adjudication:", record, records::Field::adjudication);
  console.print_end_line();
}

}  // namespace blotbook::recordbook
