#pragma once

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// Add A Case: the fourteen questions, appended to the working year as new active records,
// case after case, until "#" or M leads back to the menu.
void add_entries(Session& session, records::YearStore& year);

}  // namespace blotbook::recordbook
