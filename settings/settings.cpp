#include "settings/settings.h"

#include <optional>

#include "console/console.h"
#include "console/item_reader.h"
#include "console/numbers.h"
#include "machine/errors.h"

namespace blotbook::settings {
namespace {

constexpr std::string_view settings_file_name = "BLOTBOOK.DEF";

// The items in file order, for the message that names a refused one.
constexpr std::string_view item_names[] = {
    "colour flag", "reserved",         "owner name, second part", "owner name, first part",
    "data path",   "installation date"};

// The next item; an item holding a control character (a NUL would cut a path short where
// the host reads it) is refused rather than taken for something else.
std::string next_text(console::ItemReader& reader, int item_number) {
  std::optional<std::string> item = reader.next_text();
  if (!item) throw machine::FatalError(machine::input_past_end);
  for (const char character : *item) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F) {
      throw machine::FatalError(
          std::string(settings_file_name) + " item " + std::to_string(item_number) + " (" +
          std::string(item_names[item_number - 1]) + ") holds a control character");
    }
  }
  return std::move(*item);
}

// A whole number as a 16-bit variable takes it: rounded half to even, kept in range.
int colour_flag_of(double value) {
  const double rounded = console::round_half_even(value);
  if (!(rounded >= -32768)) return -32768;
  if (rounded > 32767) return 32767;
  return static_cast<int>(rounded);
}

}  // namespace

Settings parse_settings(std::string_view text) {
  console::ItemReader reader(text);
  Settings settings;
  // A non-number reads as 0, as a numeric item of a text file does.
  settings.colour_flag = colour_flag_of(console::numeric_value(next_text(reader, 1)));
  settings.reserved = next_text(reader, 2);
  settings.owner_second_part = next_text(reader, 3);
  settings.owner_first_part = next_text(reader, 4);
  settings.data_path = next_text(reader, 5);
  settings.installation_date = next_text(reader, 6);
  return settings;
}

Settings read_settings(const machine::HostFiles& files) {
  // Which file was meant, where, and how to make one.
  const std::string concerning = std::string(settings_file_name) + " in " +
                                 files.current_directory().string() +
                                 " (blotbook --setup writes one)";
  if (!files.exists(settings_file_name)) {
    throw machine::FatalError(machine::file_not_found, concerning);
  }
  const std::string text = files.open(settings_file_name, machine::OpenMode::read).contents();
  try {
    return parse_settings(text);
  } catch (const machine::FatalError& error) {
    throw machine::FatalError(error.what(), concerning);
  }
}

}  // namespace blotbook::settings
