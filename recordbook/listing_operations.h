#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// The operations of the LISTINGS menu's printer entry and of the SEARCH menu. Each
// returns to the main loop, which performs the return to the menu.
void print_listing(Session& session);
void search_by_case_number(Session& session);
void search_by_defendant(Session& session);
void search_by_date_of_arrest(Session& session);

}  // namespace blotbook::recordbook
