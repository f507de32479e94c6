#pragma once

#include <memory>
#include <string_view>

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// An operation on the working year's cases, given the year's open store.
using YearOperation = void (*)(Session&, records::YearStore&);

// The working year selection: asks for the year when none is chosen yet, opens its
// store through the session's opener and selects the application colours. The open
// store when the calling operation may go on; nothing when it must end at once (EXIT
// typed; the year in use by another program, said for one pause; or Change Working Year
// under way, the new year's store opened and closed again) — the caller then just
// returns, and the main loop returns to the menu.
std::unique_ptr<records::YearStore> open_working_year(Session& session);

// Runs an operation on the working year, as the dispatch does: the selection opens the
// store and hands it in, and it is closed when the operation ends, whichever way (the
// fatal error stop and an interruption included). Nothing runs when the selection ends
// the operation.
void run_in_working_year(Session& session, YearOperation operation);

// The operation of UTILITIES, item 1: forgets the year, asks for a new one, opens its
// store (creating its file, or saying it is in use) and ends (back to the menu); EXIT
// leaves the program with no working year.
void change_working_year(Session& session);

// Whether a typed year passes the range test against "1980" and "2079", compared as
// texts byte by byte, a text that begins a longer one counting as the smaller.
bool year_in_range(std::string_view year);

}  // namespace blotbook::recordbook
