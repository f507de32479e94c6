#pragma once

#include <string>
#include <string_view>

namespace blotbook::console {

// The printer's line rules over a buffer of bytes, as the screen's: a text that does not
// fit the rest of the line starts the next one, a character in column 80 leaves the line
// waiting, a tab fills with blanks or goes to the next line, every line end is CR LF.
// Control characters such as the form feed take no position.
class PrinterLines {
 public:
  void text(std::string_view text, bool end_line = false);
  void number(int number, bool end_line = false);
  void tab(int column);
  void end_line();
  // The bytes laid out so far; whoever sends them clears them.
  std::string& bytes() { return bytes_; }
  // The column the next character goes to; 81 while a full line waits.
  int column() const { return column_; }

 private:
  std::string bytes_;
  int column_ = 1;
};

}  // namespace blotbook::console
