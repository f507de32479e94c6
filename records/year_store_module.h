#pragma once

#include "records/year_store.h"

// A year store kept in a module of its own, which the program opens at run time, exports
// this one function: it sets `opener` to the opener of the years at `location` (a
// database's URI), and throws machine::FatalError as the opener does.
extern "C" void blotbook_year_store_opener(const char* location,
                                           blotbook::records::YearStoreOpener& opener);

namespace blotbook::records {

// The function's name, for dlsym.
inline constexpr const char* year_store_opener_symbol = "blotbook_year_store_opener";
using YearStoreOpenerFunction = decltype(&blotbook_year_store_opener);

}  // namespace blotbook::records
