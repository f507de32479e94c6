#pragma once

#include <cstdio>
#include <string_view>

#include "version/version.h"

namespace blotbook::programs {

// Answers --help (-h) with the usage text and --version (-V) with the program's name and
// version, as Unix programs do; true when the argument was one of them.
inline bool answered_standard_option(std::string_view argument, std::string_view name,
                                     std::string_view usage) {
  if (argument == "--help" || argument == "-h") {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return true;
  }
  if (argument == "--version" || argument == "-V") {
    std::printf("%.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(version::number.size()), version::number.data());
    return true;
  }
  return false;
}

}  // namespace blotbook::programs
