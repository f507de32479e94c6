#pragma once

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// Edit A Case: any of the fourteen lines of an active case, written back in one write.
void edit_entries(Session& session, records::YearStore& year);

}  // namespace blotbook::recordbook
