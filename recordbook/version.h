#pragma once

#include <string_view>

namespace blotbook::recordbook {

// The program's version as the title and menu screens show it, leading space included.
inline constexpr std::string_view version_text = " 5.0";

}  // namespace blotbook::recordbook
