#pragma once

#include <ostream>

#include "export/destination.h"
#include "export/progress.h"
#include "export/year_input.h"

namespace blotbook::exporter {

// Exports the whole records of one year file, its deleted cases only when `deleted` is
// set, then warns on `warnings` of a partial last record and of status bytes other than
// Y and N. Throws ExportError when the file cannot be read or the destination fails.
void export_year(const YearInput& input, bool deleted, Destination& destination, Progress& progress,
                 std::ostream& warnings);

}  // namespace blotbook::exporter
