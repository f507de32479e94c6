#include "programs/department_module_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "host/file_opening.h"
#include "host/loadable_object.h"
#include "machine/disk.h"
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
  return (program.parent_path() / "../lib/blotbook" / BLOTBOOK_DEPARTMENT_MODULE)
      .lexically_normal();
}

// The module's file, open; closed once it is loaded, the mapping holding it.
class ModuleFile {
 public:
  explicit ModuleFile(const std::string& path) : path_(path) {
    const host::Descriptor opened = host::open_kept(path, O_RDONLY, host::Accepts::private_files);
    if (opened.error == machine::DiskError::not_found) fail(path + ": No such file");
    if (opened.error != machine::DiskError::none) {
      throw machine::FatalError(machine::message_of(opened.error), path);
    }
    descriptor_ = opened.descriptor;
  }
  ~ModuleFile() { ::close(descriptor_); }
  ModuleFile(const ModuleFile&) = delete;
  ModuleFile& operator=(const ModuleFile&) = delete;

  // Refuses a module the loader would crash on.
  void check() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
      throw machine::FatalError(machine::device_io_error, path_);
    const std::string fault = host::loadable_object_fault(descriptor_, status.st_size);
    if (!fault.empty()) {
      throw machine::FatalError(machine::invalid_format, "blotbook's module " + path_ + " is " +
                                                             fault + ": install blotbook again");
    }
  }

  // Loads the file checked, whatever its name names by now; never closed: the stores it
  // makes run its code until the program ends.
  void* load() const {
    const std::string opened = "/proc/self/fd/" + std::to_string(descriptor_);
    void* module = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) fail(path_ + ": " + ::dlerror());
    return module;
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int descriptor_ = -1;
};

// Looked for and asked first: a module built for another interface is never called else.
void check_version(void* module, const std::string& path) {
  const auto version = reinterpret_cast<records::YearStoreInterfaceVersionFunction>(
      ::dlsym(module, records::year_store_interface_version_symbol));
  if (version == nullptr || version() != records::year_store_interface_version) {
    throw machine::FatalError(
        machine::invalid_format,
        "blotbook's module " + path + " is of another version: restart blotbook after the upgrade");
  }
}

// The module, loaded and of the program's interface version.
struct LoadedModule {
  void* module = nullptr;
  std::string path;

  // The function named, which a module of this version has.
  template <typename Function>
  Function function(const char* name) const {
    const auto found = reinterpret_cast<Function>(::dlsym(module, name));
    if (found == nullptr) fail(path + ": " + ::dlerror());
    return found;
  }
};

LoadedModule loaded_module() {
  LoadedModule loaded;
  {
    const ModuleFile file(module_path().string());
    file.check();
    loaded.module = file.load();
    loaded.path = file.path();
  }
  check_version(loaded.module, loaded.path);
  return loaded;
}

}  // namespace

records::YearStoreOpener department_module_years(std::string_view uri,
                                                 const machine::OutsideWait& wait) {
  const auto make =
      loaded_module().function<records::YearStoreOpenerFunction>(records::year_store_opener_symbol);
  records::YearStoreOpener opener;
  make(std::string(uri).c_str(), wait, opener);
  return opener;
}

records::DatabaseProbe department_module_probe(std::string_view uri,
                                               const machine::OutsideWait& wait) {
  const auto probe_database =
      loaded_module().function<records::DepartmentProbeFunction>(records::department_probe_symbol);
  records::DatabaseProbe probe;
  probe_database(std::string(uri).c_str(), wait, probe);
  return probe;
}

}  // namespace blotbook::programs
