#pragma once

#include <optional>
#include <string_view>

namespace blotbook::recordbook {

// The legend of the race codes, shown while a race is asked for.
inline constexpr std::string_view race_legend =
    "1=White 2=Black 3=Hispanic 4=American Indian 5= Oriental 6=Other";

// The word stored for a sex code ("M", "F", "N"), or nothing for any other text.
std::optional<std::string_view> sex_word(std::string_view code);

// The word stored for a race code ("1" to "6"), or nothing for any other text.
std::optional<std::string_view> race_word(std::string_view code);

}  // namespace blotbook::recordbook
