#include <algorithm>
#include <chrono>
#include <string>

#include "console/console.h"
#include "console/number_text.h"

namespace blotbook::console {
namespace {

constexpr int printer_columns = 80;

// Control characters such as the form feed take no position on the printed line.
bool takes_position(char character) {
  return static_cast<unsigned char>(character) >= 32;
}

}  // namespace

// The printer column runs to 81: a character printed in column 80 leaves the line
// waiting, as on the screen.
void Console::print(std::string_view text, bool end_line) {
  std::string bytes;
  const auto positions = std::count_if(text.begin(), text.end(), takes_position);
  if (printer_column_ != 1 && positions > printer_columns + 1 - printer_column_) {
    bytes += "\r\n";
    printer_column_ = 1;
  }
  for (const char character : text) {
    if (takes_position(character)) {
      if (printer_column_ > printer_columns) {
        bytes += "\r\n";
        printer_column_ = 1;
      }
      ++printer_column_;
    }
    bytes += character;
  }
  if (end_line) {
    bytes += "\r\n";
    printer_column_ = 1;
  }
  send_to_printer(bytes);
}

void Console::send_to_printer(std::string_view bytes) {
  // The printer may hold the program a while: the screen first shows what it says.
  if (!printer_job_open_) machine_.present();
  printer_job_open_ = true;
  machine_.printer_write(bytes);
}

void Console::print_number(int number, bool end_line) {
  print(number_text(number), end_line);
}

void Console::print_end_line() {
  print("", true);
}

void Console::print_tab(int column) {
  column = std::clamp(column, 1, printer_columns);
  std::string bytes;
  if (printer_column_ > column) {
    bytes += "\r\n";
    printer_column_ = 1;
  }
  bytes.append(static_cast<std::size_t>(column - printer_column_), ' ');
  printer_column_ = column;
  send_to_printer(bytes);
}

void Console::print_finish() {
  machine_.printer_finish();
  printer_column_ = 1;
  printer_job_open_ = false;
}

}  // namespace blotbook::console
