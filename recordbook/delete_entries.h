#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Delete A Case: marks an active case deleted in place, case after case.
void delete_entries(Session& session);

}  // namespace blotbook::recordbook
