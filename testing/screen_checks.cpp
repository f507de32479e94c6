/*
 * Reads characters and attributes out of screen memory, live or copied, and turns them into text
 * or test results. A cell is two bytes, the character and then its attribute, and rows and columns
 * count from 1. The row, dump and comparison functions build on text_at, the attribute ones on
 * attribute_at.
 */
#include "testing/screen_checks.h"

#include <cstdio>

namespace blotbook::testing {

std::string text_at(const Screen& screen, int row, int column, int length) {
  std::string text;
  // Stops at the right edge instead of running into the next row: on 80 columns, length 5 from
  // column 78 gives three characters.
  for (int i = 0; i < length && column + i <= machine::screen_columns; ++i) {
    text += static_cast<char>(screen[machine::cell_offset(row, column + i)]);
  }
  return text;
}

std::string row(const Screen& screen, int number) {
  std::string text = text_at(screen, number, 1, machine::screen_columns);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string screen_dump(const Screen& screen) {
  std::string dump;
  for (int number = 1; number <= machine::screen_rows; ++number) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", number);
    dump += label + text_at(screen, number, 1, machine::screen_columns) + "|\n";
  }
  return dump;
}

::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view text) {
  // Text that would pass the right edge fails, because the piece read back is shorter.
  const std::string there = text_at(screen, row, column, static_cast<int>(text.size()));
  if (there == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << ", column " << column << " holds \"" << there << "\"\n"
         << screen_dump(screen);
}

std::uint8_t attribute_at(const Screen& screen, int row, int column) {
  return screen[machine::cell_offset(row, column) + 1];
}

std::string attributes(const Screen& screen, int row, int first_column, int last_column) {
  std::string text;
  for (int column = first_column; column <= last_column; ++column) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", attribute_at(screen, row, column));
    text += hex;
  }
  return text;
}

::testing::AssertionResult has_attribute(const Screen& screen, int first_row, int last_row,
                                         int first_column, int last_column,
                                         std::uint8_t attribute) {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      // Held as an int so that the failure message prints a number, not a character.
      const int there = attribute_at(screen, row, column);
      if (there != attribute) {
        return ::testing::AssertionFailure()
               << "row " << row << ", column " << column << " has attribute " << there << ", not "
               << static_cast<int>(attribute);
      }
    }
  }
  // Also reached for an empty block, whose first row or column exceeds its last.
  return ::testing::AssertionSuccess();
}

}  // namespace blotbook::testing
