#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Edit A Case: any of the fourteen lines of an active case, written back in one write.
void edit_entries(Session& session);

}  // namespace blotbook::recordbook
