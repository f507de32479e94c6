#pragma once

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// Print To Screen: the cases one at a time through the case display, until M.
void screen_listing(Session& session, records::YearStore& year);

}  // namespace blotbook::recordbook
