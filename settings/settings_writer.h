#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "machine/host_files.h"
#include "settings/settings.h"

namespace blotbook::settings {

// How a text item stands in BLOTBOOK.DEF so that the settings reader gives it back
// exactly: as it is, or in double quotes when it holds a comma or blanks at its ends.
// An item the reader cannot give back (a double quote where quotes are needed or at its
// start, a control character) gets the reason instead.
struct ItemRefusal {
  std::string reason;
};
std::variant<std::string, ItemRefusal> settings_item(std::string_view text);

// The six items, one a line with CR LF line ends, the reserved item written as given.
// Every text item must be one that settings_item takes.
std::string settings_file_text(const Settings& settings);

// Writes the text as the file at a host path: to a new file beside it that, once synced,
// takes the old one's place, so a failure never leaves half a file. Failures stop with
// FatalError, the new file removed.
void write_file_whole(const machine::HostFiles& files, const std::filesystem::path& path,
                      std::string_view text);

}  // namespace blotbook::settings
