/*
 * Asks after a conversion whether to do another, repeating the question until the answer is a
 * usable number, and shows the closing banner for a pause.
 */
#include "console/numbers.h"
#include "converter/banner.h"
#include "converter/utility.h"

namespace blotbook::converter {

bool another_conversion(Utility& utility) {
  console::Console& console = utility.console;
  console.clear();
  write_header(utility);
  write_at(console, 11, 20, "1. To Convert Another File");
  write_at(console, 12, 20, "2. To End Conversion Program");
  for (;;) {
    console.locate(14, 25, false);
    const double selection =
        console::numeric_value(console.item_prompt("ENTER YOUR SELECTION <1 or 2>: "));
    // Anything from 1 up to but not including 2 counts as 1, so 1.5 converts again, while 2 must
    // be exact: 2.5 is asked again.
    if (selection >= 1 && selection < 2) return true;
    if (selection == 2) return false;
    console.clear_question(14, 25);
  }
}

void show_closing_banner(Utility& utility) {
  for (const std::string& row : closing_banner_rows()) utility.console.write(row, true);
  utility_pause(utility);
}

}  // namespace blotbook::converter
