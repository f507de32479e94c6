/*
 * Small drawing and timing helpers that the screens share, so that the header, the tone and the
 * pause are the same wherever they appear.
 */
#include "converter/utility.h"

#include <string>

namespace blotbook::converter {

void write_at(console::Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.write(text, true);
}

void blank_row(console::Console& console, int row) {
  console.locate(row, 1);
  // Unlike write_at this does not end the line; callers place the cursor again before they write.
  console.write(std::string(78, ' '));
}

void write_header(Utility& utility) {
  write_at(utility.console, 3, 35, "*BLOTBOOK*");
  write_at(utility.console, 5, 28, "FILE CONVERSION UTILITY");
  write_at(utility.console, 6, 22, "TO CONVERT FROM VERSION 3.x TO 5.00");
}

void utility_tone(Utility& utility) {
  utility.console.tone(400, 10);
}

void utility_pause(Utility& utility) {
  utility.console.pause(5.0);
}

}  // namespace blotbook::converter
