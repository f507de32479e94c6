// The entry of the department database's module: the functions of year_store_module.h that
// blotbook's loader (programs/department_module_loader.cpp) finds by dlsym. blotbook opens the
// module at run time only when its data path is a PostgreSQL URI, so that on year files it
// maps none of libpq's libraries.
#include "department/department_probe.h"
#include "department/department_year_store.h"
#include "records/year_store_module.h"

extern "C" void blotbook_year_store_opener(const char* location,
                                           const blotbook::machine::OutsideWait& wait,
                                           blotbook::records::YearStoreOpener& opener) {
  opener = blotbook::department::department_year_opener(location, wait);
}

extern "C" void blotbook_department_probe(const char* uri,
                                          const blotbook::machine::OutsideWait& wait,
                                          blotbook::records::DatabaseProbe& probe) {
  probe = blotbook::department::probe_department(uri, wait);
}

extern "C" int blotbook_year_store_interface_version() {
  return blotbook::records::year_store_interface_version;
}
