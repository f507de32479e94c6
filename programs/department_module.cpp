/*
 * Gives out an opener of department database years that puts off loading the database module until
 * a year is first asked for. That call finds the module from the running program's own path, loads
 * it, looks up its maker function by symbol and has it fill in the real opener, which later calls
 * use directly. A path, load or lookup that fails throws machine::FatalError.
 */
#include "programs/department_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "machine/errors.h"
#include "records/year_store_module.h"

namespace blotbook::programs {
namespace {

// Both the module and the library it needs come with packages; the message names them.
[[noreturn]] void fail(const std::string& what) {
  throw machine::FatalError(machine::file_not_found,
                            "the department database needs blotbook's module and the package "
                            "libpq5: " +
                                what);
}

std::filesystem::path module_path() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) fail("/proc/self/exe: " + error.message());
  // For a program at /usr/bin/blotbook this leads to /usr/lib/blotbook once the caller has
  // normalised the path.
  return program.parent_path() / "../lib/blotbook" / BLOTBOOK_DEPARTMENT_MODULE;
}

records::YearStoreOpener opener_of_module(const std::string& uri,
                                          const machine::OutsideWait& wait) {
  const std::string path = module_path().lexically_normal().string();
  // Never closed: the stores it makes run its code until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) fail(::dlerror());
  const auto make = reinterpret_cast<records::YearStoreOpenerFunction>(
      ::dlsym(module, records::year_store_opener_symbol));
  if (make == nullptr) fail(::dlerror());
  records::YearStoreOpener opener;
  make(uri.c_str(), wait, opener);
  return opener;
}

}  // namespace

records::YearStoreOpener department_module_opener(machine::OutsideWait wait) {
  // Shared, so that copies of the returned function use one loaded opener.
  auto opener = std::make_shared<records::YearStoreOpener>();
  return [opener, wait = std::move(wait)](std::string_view data_path, std::string_view year) {
    // A throw leaves the opener empty, so the next call tries again.
    if (!*opener) *opener = opener_of_module(std::string(data_path), wait);
    return (*opener)(data_path, year);
  };
}

}  // namespace blotbook::programs
