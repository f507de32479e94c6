#pragma once

#include <string>
#include <string_view>

namespace blotbook::exporter {

// Appends the UTF-8 text of code page 437 bytes, each shown as on the screen, with the
// trailing blanks dropped.
void append_utf8_text(std::string_view code_page_437, std::string& text);

}  // namespace blotbook::exporter
