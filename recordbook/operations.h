#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// The case operations of the CASE-MANAGEMENT and LISTINGS menus. Each opens the working
// year's data file through select_working_year and returns when the officer goes back
// to the menu; the main loop then closes the file and shows the menu again.

// Add A Case: the fourteen questions, appended as new active records, case after case.
void add_entries(Session& session);
// Edit A Case: any of the fourteen lines of an active case, written back in one write.
void edit_entries(Session& session);
// AdJudication: the case results of active cases, one after another.
void adjudication(Session& session);
// Delete A Case: marks an active case deleted in place.
void delete_entries(Session& session);
// Print To Screen: the cases one at a time through the case display.
void screen_listing(Session& session);

}  // namespace blotbook::recordbook
