/*
 * Turns a stored MM.DD.YY text into an ISO date, taking the century from the year of the file. All
 * checks come before the append, so a refused text leaves the output string as it was.
 */
#include "records/iso_date.h"

#include <array>

namespace blotbook::records {
namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}

bool leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int days_in_month(int month, int year) {
  constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

// The caller must make sure that `text` reaches past at + 1; no length is checked here.
int two_digits(std::string_view text, std::size_t at) {
  if (!digit(text[at]) || !digit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

void append_iso_date(std::string_view stored, int file_year, std::string& iso) {
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  if (stored.size() != 8 || stored[2] != '.' || stored[5] != '.') return;
  const int month = two_digits(stored, 0);
  const int day = two_digits(stored, 3);
  const int two = two_digits(stored, 6);
  // The -1 for non-digits fails these lower bounds too.
  if (month < 1 || month > 12 || day < 1 || two < 0) return;
  // For file year 1991, "92" first gives 1992, which is later, and so becomes 1892.
  int year = file_year - file_year % 100 + two;
  if (year > file_year) year -= 100;
  // This waits for the full year because February's length depends on the century.
  if (day > days_in_month(month, year)) return;
  const auto digit_of = [](int value) { return static_cast<char>('0' + value % 10); };
  const char text[] = {digit_of(year / 1000),
                       digit_of(year / 100),
                       digit_of(year / 10),
                       digit_of(year),
                       '-',
                       digit_of(month / 10),
                       digit_of(month),
                       '-',
                       digit_of(day / 10),
                       digit_of(day)};
  iso.append(text, sizeof text);
}

}  // namespace blotbook::records
