#pragma once

#include "export/columns.h"
#include "records/case_record.h"

namespace blotbook::exporter {

// Whether a status byte is Y or N; any other byte is exported as the status itself.
bool known_status(char status);

// Fills `row` with the exported values of the case at `entry` of a year's file: status
// "active" for Y and "deleted" for N. The row's strings are reused, so one row serves a
// whole export without allocating.
void fill_row(int year, int entry, const records::CaseRecord& record, Row& row);

}  // namespace blotbook::exporter
