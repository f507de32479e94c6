#pragma once

#include "recordbook/session.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// List to Printer: asks for the first and last record numbers and prints them; M at the
// end leads back to the menu.
void print_listing(Session& session, records::YearStore& year);

// Prints the active cases first to last of the working year, four record numbers to a
// page, and hands the listing to the printer as one job. The current entry number ends
// one past the last.
void print_cases(Session& session, const records::YearStore& year, int first, int last);

}  // namespace blotbook::recordbook
