#pragma once

#include <string_view>

#include "machine/outside_wait.h"
#include "records/database_probe.h"
#include "records/year_store.h"

namespace blotbook::programs {

// The years of the department database at `uri`, opened by the module beside the program
// (../lib/blotbook/ from its own directory), which is loaded now: on year files no database
// library is ever mapped. The module's file is opened and checked before it is loaded: a
// regular file of root or the user that no one else may write, its ELF load segments all
// there (one cut short would crash the loader); the file loaded is the one checked, through
// its descriptor, so a module put in its place afterwards is not; and it must be of the
// program's interface version. Throws machine::FatalError when it cannot be used.
// Its waits on the database end as `wait` says.
records::YearStoreOpener department_module_years(std::string_view uri,
                                                 const machine::OutsideWait& wait);

// What one connect to the department database at `uri` showed, made by the module, loaded
// and checked as above (machine::FatalError when it cannot be used); its wait ends as
// `wait` says.
records::DatabaseProbe department_module_probe(std::string_view uri,
                                               const machine::OutsideWait& wait);

}  // namespace blotbook::programs
