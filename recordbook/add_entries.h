#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Add A Case: the fourteen questions, appended as new active records, case after case, until
// "#" or M leads back to the menu.
void add_entries(Session& session);

}  // namespace blotbook::recordbook
