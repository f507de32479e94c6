#include "recordbook/printed_listing.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "recordbook/operation_screen.h"
#include "recordbook/printed_page.h"
#include "recordbook/record_scan.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

// Y goes on, N goes back to the menu; other keys are ignored.
bool wants_print_out(console::Console& console) {
  write_at(console, 8, 32, "List to Printer", true);
  write_at(console, 10, 18, "DO YOU WANT A PRINT OUT OF CASES ? (Y/N)", true);
  return first_of_two_keys(console, 'Y', 'N');
}

// Asks on one row until the answer lies from lowest to the record count. A refused
// answer brings the same question back on its own row, with no message; the lines that
// "Redo from start" left below stay as they are.
int ask_record_number(console::Console& console, int row, std::string_view before, int lowest,
                      int record_count) {
  for (;;) {
    console.clear_question(row, 18);
    console.write(before);
    console.write_number(lowest);
    console.write("-");
    console.write_number(record_count);
    console.write(")");
    const int answer = console.number_prompt("", true);
    if (answer >= lowest && answer <= record_count) return answer;
  }
}

void wait_for_menu_key(console::Console& console) {
  console.clear();
  write_at(console, 8, 31, "List to Printer", true);
  write_at(console, 10, 21, "Press <M> to return to the Main Menu.", true);
  while (text::upper(console.wait_key().character()) != 'M') {
  }
}

}  // namespace

void print_cases(Session& session, const records::YearStore& year, int first, int last) {
  PrintedPages pages(session.console, session.working_year.year, session.settings.owner_name());
  pages.header();
  RecordScan records(year, first, last);
  while (records.next()) {
    const int number = records.number();
    session.current_entry = static_cast<std::int16_t>(number);
    if (records.record().deleted()) continue;
    pages.case_block(number, records.record());
    if (number % 4 == 0) {
      pages.form_feed();
      pages.header();
    }
    if (number == last) pages.form_feed();
  }
  // One past the last, where the 16-bit number allows it.
  session.current_entry = static_cast<std::int16_t>(std::min(last + 1, records::most_records));
  pages.finish();
}

void print_listing(Session& session, records::YearStore& year) {
  console::Console& console = session.console;
  console.clear();
  if (!wants_print_out(console)) return;
  const int record_count = year.record_count();
  if (record_count == 0) {
    write_at(console, 11, 18, "THERE ARE NO CASES TO PRINT IN THIS YEAR'S FILE", true);
    pause(session.console);
    return;
  }
  const int first =
      ask_record_number(console, 11, "START PRINT OUT WITH RECORD # (", 1, record_count);
  const int last =
      ask_record_number(console, 12, "END PRINT OUT WITH RECORD # (", first, record_count);
  console.clear();
  write_at(console, 10, 18, "******* YOUR PRINT-OUT IS BEING DONE *******", true);
  print_cases(session, year, first, last);
  wait_for_menu_key(console);
}

}  // namespace blotbook::recordbook
