#pragma once

#include "machine/outside_wait.h"
#include "records/database_probe.h"
#include "records/year_store.h"

// A year store kept in a module of its own, which the program opens at run time, exports
// these functions (department/module_entry.cpp; blotbook's loader is
// programs/department_module_loader.cpp). This one sets `opener` to the opener of the years at
// `location` (a database's URI), whose waits on the outside end as `wait` says, and throws
// machine::FatalError as the opener does.
extern "C" void blotbook_year_store_opener(const char* location,
                                           const blotbook::machine::OutsideWait& wait,
                                           blotbook::records::YearStoreOpener& opener);

// This one connects once to the database at `uri`, as the opener's first operation would,
// waiting as `wait` says, and sets `probe` to what it showed; it throws only what the wait's
// check throws (machine::Interrupted).
extern "C" void blotbook_department_probe(const char* uri,
                                          const blotbook::machine::OutsideWait& wait,
                                          blotbook::records::DatabaseProbe& probe);

// The module and the program are built together, by one compiler with one C++ standard
// library, so that the types crossing here (std::function, std::string, the wait, the
// stores, the probe) are laid out alike on both sides. The module holds its own copy of
// every library of this project it uses (RTLD_LOCAL): their statics are not the program's.
// So what the module needs of the program's state (the terminal's signals and keys, its
// screen) comes in as `wait`, whose functions run the program's own code. Exceptions cross
// both ways and are caught by their type's name (machine::FatalError, machine::FileInUse,
// machine::Interrupted), which therefore means one class on both sides.

// The version of this interface the module was built with: year_store_interface_version
// below. The program asks for it before it calls anything else, and loads no module of
// another version (one upgraded while an older program runs).
extern "C" int blotbook_year_store_interface_version();

namespace blotbook::records {

// The functions' names, for dlsym.
inline constexpr const char* year_store_opener_symbol = "blotbook_year_store_opener";
using YearStoreOpenerFunction = decltype(&blotbook_year_store_opener);
inline constexpr const char* department_probe_symbol = "blotbook_department_probe";
using DepartmentProbeFunction = decltype(&blotbook_department_probe);

// Changes with every change to this interface or to the year store's (year_store.h).
inline constexpr int year_store_interface_version = 4;
inline constexpr const char* year_store_interface_version_symbol =
    "blotbook_year_store_interface_version";
using YearStoreInterfaceVersionFunction = decltype(&blotbook_year_store_interface_version);

}  // namespace blotbook::records
