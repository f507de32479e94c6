#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blotbook::records {

// The value of the two decimal digits of `text` at `at`, or -1 when they are not both digits.
int two_digits(std::string_view text, std::size_t at);

// Appends the ISO 8601 date (YYYY-MM-DD) of a date stored as typed at its prompt,
// MM.DD.YY, when it is a valid date. Its century is the latest that does not put its
// year after the file's year. Appends nothing for any other text.
void append_iso_date(std::string_view stored, int file_year, std::string& iso);

}  // namespace blotbook::records
