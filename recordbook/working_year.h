#pragma once

#include <string_view>

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Asks for the working year when none is chosen yet, then opens its yearly data file as
// session.data_file and selects the application colours. True when the calling
// operation may go on; false when it must end at once (EXIT typed, or Change Working
// Year under way) — the caller then just returns, and the main loop returns to the menu.
bool select_working_year(Session& session);

// The operation of UTILITIES, item 1: forgets the year, asks for a new one, opens its
// file and ends (back to the menu); EXIT leaves the program with no working year.
void change_working_year(Session& session);

// Whether a typed year passes the range test against "1980" and "2079", compared as
// texts byte by byte, a text that begins a longer one counting as the smaller.
bool year_in_range(std::string_view year);

}  // namespace blotbook::recordbook
