#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// The case display: the case in session.record under "Entry Number" and
// session.current_entry at row 4, the fourteen case rows below it. Rows 1 to 3 and 20
// to 25 are left as they are. The caller has read the entry and set the current entry
// number to it.
void show_case(Session& session);

// Only the fourteen case rows of the display (rows 6 to 19): labels from column 23,
// values from column 41 at their full width, Remarks 2 unlabelled on row 18.
void show_case_rows(Session& session);

}  // namespace blotbook::recordbook
