#pragma once

#include <string>

namespace blotbook::host {

// Why the open file at `descriptor` of `size` bytes cannot be mapped as a shared object of
// this machine, "" when it can: an ELF header of this machine's class and byte order,
// program headers inside the file, and the bytes of every load segment present (the
// loader itself refuses another architecture). A file cut short (an interrupted upgrade, a full
// disk) would otherwise end the program with SIGBUS while the loader maps it. Read with pread, the
// file's offset untouched.
std::string loadable_object_fault(int descriptor, long long size);

}  // namespace blotbook::host
