// A department module built for another interface version, as an upgrade would put in place
// while an older blotbook runs: the program must refuse it before it calls anything else.
#include <cstdlib>

#include "records/year_store_module.h"

extern "C" int blotbook_year_store_interface_version() {
  return blotbook::records::year_store_interface_version + 1;
}

extern "C" void blotbook_year_store_opener(const char*, const blotbook::machine::OutsideWait&,
                                           blotbook::records::YearStoreOpener&) {
  std::abort();
}
