#pragma once

#include "records/year_store.h"

// A year store kept in a module of its own, which the program opens at run time, exports
// this one function: it sets `opener` to the opener of the years at `location` (a
// database's URI), and throws machine::FatalError as the opener does.
extern "C" void blotbook_year_store_opener(const char* location,
                                           blotbook::records::YearStoreOpener& opener);

// The version of this interface the module was built with: year_store_interface_version
// below. The program asks for it before it calls anything else, and loads no module of
// another version (one upgraded while an older program runs).
extern "C" int blotbook_year_store_interface_version();

namespace blotbook::records {

// The function's name, for dlsym.
inline constexpr const char* year_store_opener_symbol = "blotbook_year_store_opener";
using YearStoreOpenerFunction = decltype(&blotbook_year_store_opener);

// Changes with every change to this interface or to the year store's (year_store.h).
inline constexpr int year_store_interface_version = 1;
inline constexpr const char* year_store_interface_version_symbol =
    "blotbook_year_store_interface_version";
using YearStoreInterfaceVersionFunction = decltype(&blotbook_year_store_interface_version);

}  // namespace blotbook::records
