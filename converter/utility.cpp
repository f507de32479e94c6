#include "converter/utility.h"

#include <algorithm>
#include <string>

namespace blotbook::converter {

void write_at(console::Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.write(text, true);
}

void blank_row(console::Console& console, int row) {
  console.locate(row, 1);
  console.write(std::string(78, ' '));
}

void blank_answer(console::Console& console, int row, int column) {
  const int last_row = std::max(row, console.row());  // a long answer runs on below
  console.locate(row, column);
  console.write(std::string(static_cast<std::size_t>(80 - column + 1), ' '));
  for (int below = row + 1; below <= last_row; ++below) {
    console.locate(below, 1);
    console.write(std::string(80, ' '));
  }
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
