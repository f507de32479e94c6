/*
 * Settles which year the session works on and opens that year's store. A typed year must pass a
 * range test and a file name test, then a Y or N confirmation, before it goes into
 * session.working_year, which later calls read instead of asking again. The open store belongs to
 * the caller through a unique_ptr, and a null pointer tells the caller to stop.
 */
#include "recordbook/working_year.h"

#include <algorithm>
#include <memory>
#include <string>

#include "machine/errors.h"
#include "recordbook/operation_screen.h"
#include "records/yearly_data_file.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

// Texts compare by character code, 0 to 255.
bool text_less(std::string_view left, std::string_view right) {
  // The casts matter where char is signed: a byte such as 0x82 would otherwise be negative and
  // sort below the digits.
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(),
      [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

// The typed year, upper-cased; "EXIT" leaves the selection.
std::string ask_year(console::Console& console) {
  for (;;) {
    application_colours(console);
    console.clear();
    write_at(console, 12, 22, "Type <EXIT> To Return To Menu");
    console.locate(11, 22);
    std::string answer = text::upper(console.item_prompt("Enter The YEAR You Wish <####>: "));
    if (answer == "EXIT") return answer;
    if (year_in_range(answer) && records::year_fits_file_name(answer)) return answer;
    error_tone(console);
    write_at(console, 12, 13, "YOU MUST ENTER THE YEAR AS <####> BETWEEN 1980 & 2079");
    pause(console);
  }
}

// Shows the year for confirmation; true for Y, false for N.
bool confirm_year(console::Console& console, std::string_view year) {
  console.clear();
  write_at(console, 11, 20, "You Are Looking For ");
  console.write(shown_text(year));
  console.write(" Is That Correct");
  blank_at(console, 12, 1, 75);
  write_at(console, 12, 33, "<Y>es OR <N>o ");
  return first_of_two_keys(console, 'Y', 'N');
}

// Another program has the year open: said for one pause, and the operation is abandoned.
void refuse_year_in_use(console::Console& console) {
  error_tone(console);
  console.clear();
  write_at(console, 12, 13, records::year_in_use);
  pause(console);
}

}  // namespace

bool year_in_range(std::string_view year) {
  // "19999" passes: its third character, 9, lies above the 8 of "1980", and its first lies below
  // the 2 of "2079".
  return !text_less(year, "1980") && !text_less("2079", year);
}

std::unique_ptr<records::YearStore> open_working_year(Session& session) {
  if (session.working_year.chosen) {
    session.console.clear();
  } else {
    for (;;) {
      std::string answer = ask_year(session.console);
      if (answer == "EXIT") return nullptr;
      if (confirm_year(session.console, answer)) {
        session.working_year.year = std::move(answer);
        break;
      }
    }
  }
  // Set before the store is opened, so a year found in use stays chosen and the next operation
  // tries it again without asking.
  session.working_year.chosen = true;
  std::unique_ptr<records::YearStore> store;
  try {
    store = session.open_year_store(session.working_year.year);
  } catch (const machine::FileInUse&) {
    refuse_year_in_use(session.console);
    return nullptr;
  }
  application_colours(session.console);
  // Change Working Year only opens the new year: the store closes again here.
  if (session.working_year.changing) return nullptr;
  return store;
}

void run_in_working_year(Session& session, YearOperation operation) {
  // The pointer lives until the if statement ends, so the store outlasts the operation and is
  // released even when the operation throws.
  if (const std::unique_ptr<records::YearStore> store = open_working_year(session)) {
    operation(session, *store);
  }
}

void change_working_year(Session& session) {
  // Cleared before asking, because on EXIT the selection returns without touching it.
  session.working_year.chosen = false;
  session.working_year.changing = true;
  open_working_year(session);
}

}  // namespace blotbook::recordbook
