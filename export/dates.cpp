#include "export/dates.h"

#include "records/iso_date.h"
#include "text/ascii_text.h"

namespace blotbook::exporter {

std::optional<int> year_of_file_name(std::string_view file_name) {
  // "ARREST" + two digits + ".DAT"
  if (file_name.size() != 12 || !text::same_ignoring_case(file_name.substr(0, 6), "ARREST") ||
      !text::same_ignoring_case(file_name.substr(8), ".DAT")) {
    return std::nullopt;
  }
  const int two = records::two_digits(file_name, 6);
  if (two < 0) return std::nullopt;
  return two >= 80 ? 1900 + two : 2000 + two;
}

}  // namespace blotbook::exporter
