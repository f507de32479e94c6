/*
 * Lays text out into a byte buffer as lines of 80 columns, with column_ holding where the next
 * character goes. Numbers pass through text, and text and tab break lines through end_line, which
 * resets the column.
 */
#include "console/printer_lines.h"

#include <algorithm>

#include "console/numbers.h"

namespace blotbook::console {
namespace {

constexpr int printer_columns = 80;

// The cast keeps bytes from 128 up from comparing as negative where char is signed.
bool takes_position(char character) {
  return static_cast<unsigned char>(character) >= 32;
}

}  // namespace

void PrinterLines::text(std::string_view text, bool end_line) {
  const auto positions = std::count_if(text.begin(), text.end(), takes_position);
  // At column 75 six positions are left (81 - 75), so a text of seven moves to the next line
  // whole. At column 1 a break would add nothing but an empty line.
  if (column_ != 1 && positions > printer_columns + 1 - column_) this->end_line();
  if (positions == static_cast<std::ptrdiff_t>(text.size()) &&
      column_ + positions <= printer_columns + 1) {
    // The common case: printable text that fits the rest of the line.
    bytes_ += text;
    column_ += static_cast<int>(positions);
    if (end_line) this->end_line();
    return;
  }
  for (const char character : text) {
    if (takes_position(character)) {
      if (column_ > printer_columns) this->end_line();
      ++column_;
    }
    bytes_ += character;
  }
  if (end_line) this->end_line();
}

void PrinterLines::number(int number, bool end_line) {
  text(number_text(number), end_line);
}

void PrinterLines::tab(int column) {
  column = std::clamp(column, 1, printer_columns);
  if (column_ > column) end_line();
  bytes_.append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
}

void PrinterLines::end_line() {
  bytes_ += "\r\n";
  column_ = 1;
}

}  // namespace blotbook::console
