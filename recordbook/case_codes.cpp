/*
 * Turns one-character sex and race codes into the words stored in a case, by searching two
 * constant tables from the top.
 */
#include "recordbook/case_codes.h"

#include <array>
#include <utility>

namespace blotbook::recordbook {
namespace {

using Translation = std::pair<std::string_view, std::string_view>;

// The match is exact, so a lower-case "m" finds nothing. The edit screen upper-cases its input
// first and, when nullopt comes back, stores that text unchanged.
template <std::size_t size>
std::optional<std::string_view> translate(const std::array<Translation, size>& table,
                                          std::string_view code) {
  for (const auto& [from, to] : table) {
    if (code == from) return to;
  }
  return std::nullopt;
}

constexpr std::array<Translation, 3> sex_words{{{"M", "MALE"}, {"F", "FEMALE"}, {"N", "NONE"}}};

constexpr std::array<Translation, 6> race_words{{
    {"1", "WHITE"},
    {"2", "BLACK"},
    {"3", "HISPANIC"},
    {"4", "AMERICAN INDIAN"},
    {"5", "ORIENTAL"},
    {"6", "OTHER"},
}};

}  // namespace

std::optional<std::string_view> sex_word(std::string_view code) {
  return translate(sex_words, code);
}

std::optional<std::string_view> race_word(std::string_view code) {
  return translate(race_words, code);
}

}  // namespace blotbook::recordbook
