/*
 * Sends printed text to the machine's printer: the print calls lay it out in printer_lines_, and
 * send_printer_lines passes the bytes on and empties the buffer. print_laid_out bypasses that
 * layout. A job opens with the first bytes sent and lasts until print_finish.
 */
#include <chrono>
#include <string>

#include "console/console.h"

namespace blotbook::console {

void Console::print(std::string_view text, bool end_line) {
  printer_lines_.text(text, end_line);
  send_printer_lines();
}

void Console::print_number(int number, bool end_line) {
  printer_lines_.number(number, end_line);
  send_printer_lines();
}

void Console::print_end_line() {
  printer_lines_.end_line();
  send_printer_lines();
}

void Console::print_tab(int column) {
  printer_lines_.tab(column);
  send_printer_lines();
}

void Console::print_laid_out(std::string_view bytes) {
  send_to_printer(bytes);
}

void Console::send_printer_lines() {
  send_to_printer(printer_lines_.bytes());
  // Only the bytes are cleared; the rest of the layout state carries over to the next print call.
  printer_lines_.bytes().clear();
}

void Console::send_to_printer(std::string_view bytes) {
  // The printer may hold the program a while: the screen first shows what it says.
  if (!printer_job_open_) machine_.present();
  printer_job_open_ = true;
  machine_.printer().write(bytes);
}

void Console::print_finish() {
  machine_.printer().finish();
  printer_lines_ = PrinterLines{};
  printer_job_open_ = false;
}

}  // namespace blotbook::console
