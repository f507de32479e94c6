#pragma once

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// Delete A Case: marks an active case deleted in place, case after case.
void delete_entries(Session& session, records::YearStore& year);

}  // namespace blotbook::recordbook
