#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace blotbook::console {

// Reads items from a text the way the program's item input reads them: items are
// separated by commas or line ends (CR LF, LF or CR); blanks before an item are skipped;
// an item that starts with a double quote runs to the closing quote and may hold commas;
// any other item runs to the next comma or line end and loses its trailing blanks.
class ItemReader {
 public:
  struct Item {
    std::string text;
    bool quoted = false;
  };

  explicit ItemReader(std::string_view text) : text_(text) {}

  // The next item and its separator; nullopt when only blanks are left.
  std::optional<std::string> next_text();

  // The item at the reading position; the reader stops just after it and its blanks.
  Item read_item();
  // Nothing but blanks is left.
  bool only_blanks_left();

 private:
  void skip_blanks();
  bool at_line_end() const;
  // Past the next comma or line end, dropping whatever stands before it.
  void skip_separator();

  std::string_view text_;
  std::size_t position_ = 0;
};

// One typed line read as the item prompt reads it: the item, or nullopt when anything
// but blanks follows it.
std::optional<std::string> single_item(std::string_view line);

// One typed line read as a whole number at the item prompt.
struct WholeNumberAnswer {
  enum class Kind { number, overflow, redo } kind = Kind::redo;
  std::int16_t number = 0;
};
WholeNumberAnswer whole_number_item(std::string_view line);

}  // namespace blotbook::console
