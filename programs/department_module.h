#pragma once

#include "machine/outside_wait.h"
#include "records/year_store.h"

namespace blotbook::programs {

// The opener of years in the department database at the data path's URI, made by the
// module beside the program (../lib/blotbook/ from its own directory), which is opened
// the first time a year is: on year files no database library is ever mapped. Its waits on
// the database end as `wait` says.
records::YearStoreOpener department_module_opener(machine::OutsideWait wait);

}  // namespace blotbook::programs
