#pragma once

#include <string>
#include <string_view>

#include "machine/host_files.h"

namespace blotbook::settings {

// The installation settings of BLOTBOOK.DEF, read once at start-up.
struct Settings {
  int colour_flag = 0;            // 0 monochrome, anything else colour
  std::string reserved;           // read and not used
  std::string owner_second_part;  // item 3
  std::string owner_first_part;   // item 4
  std::string data_path;          // put in front of every yearly data file name
  std::string installation_date;  // free text

  // Item 4, a space, item 3.
  std::string owner_name() const { return owner_first_part + " " + owner_second_part; }
};

// Reads BLOTBOOK.DEF from the current directory. Throws FatalError with
// "File not found" when it is missing, "Input past end of file" when it holds
// fewer than six items, and a message naming the item when one holds a control character.
Settings read_settings(const machine::HostFiles& files);

// Reads the six items from the text of a settings file.
Settings parse_settings(std::string_view text);

}  // namespace blotbook::settings
