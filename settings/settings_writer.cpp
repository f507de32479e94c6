/*
 * Turns settings into the text of the settings file and puts that text on disk. Each text item
 * goes through settings_item, which quotes it or refuses it, so callers have to try their items
 * there before asking for the whole text. Writing goes through a new file that replaces the old
 * one only when complete.
 */
#include "settings/settings_writer.h"

#include "machine/disk_file.h"
#include "machine/file_beside.h"
#include "text/ascii_text.h"

namespace blotbook::settings {
std::variant<std::string, ItemRefusal> settings_item(std::string_view text) {
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F) return ItemRefusal{"it holds a control character"};
  }
  // SMITH, JOHN gets quotes, since the comma would otherwise split it into two items.
  const bool needs_quotes =
      text.find(',') != std::string_view::npos ||
      (!text.empty() && (text::is_blank(text.front()) || text::is_blank(text.back())));
  const bool has_quote = text.find('"') != std::string_view::npos;
  // Only a leading quote matters here: 5"DISK without commas or outer blanks is written as it is.
  if (!text.empty() && text.front() == '"') {
    return ItemRefusal{
        "it begins with a double quote, which the reader takes for an enclosing one"};
  }
  if (has_quote && needs_quotes) {
    return ItemRefusal{
        "a double quote cannot stand in an item that holds a comma or blanks at its ends"};
  }
  if (needs_quotes) return "\"" + std::string(text) + "\"";
  return std::string(text);
}

std::string settings_file_text(const Settings& settings) {
  std::string text = std::to_string(settings.colour_flag) + "\r\n";
  for (const std::string* item :
       {&settings.reserved, &settings.owner_second_part, &settings.owner_first_part,
        &settings.data_path, &settings.installation_date}) {
    // A refused item makes std::get throw std::bad_variant_access.
    text += std::get<std::string>(settings_item(*item)) + "\r\n";
  }
  return text;
}

void write_file_whole(const machine::HostFiles& files, const std::filesystem::path& path,
                      std::string_view text) {
  machine::Disk& disk = files.disk();
  // The suffix follows the full name, giving BLOTBOOK.DEF.new in the same directory.
  const std::filesystem::path temporary = path.string() + ".new";
  machine::FileBeside file(disk, path, temporary);
  if (file.error() != machine::DiskError::none) machine::stop_with(file.error(), temporary);
  if (const auto error = disk.append(file.handle(), text); error != machine::DiskError::none) {
    machine::stop_with(error, temporary);
  }
  // Renamed over the old file, so that BLOTBOOK.DEF is never missing meanwhile.
  if (const auto error = file.put_in_place(machine::FileBeside::Placing::replace);
      error != machine::DiskError::none) {
    machine::stop_with(error, path);
  }
}

}  // namespace blotbook::settings
