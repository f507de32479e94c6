#pragma once

#include <iostream>
#include <string>
#include <string_view>

namespace blotbook::programs {

// Answers --help (-h) with the usage text and --version (-V) with the program's name and
// version ("5.0"), as Unix programs do; true when the argument was one of them.
inline bool answered_standard_option(std::string_view argument, std::string_view name,
                                     std::string_view usage) {
  if (argument == "--help" || argument == "-h") {
    std::cout << usage;
    return true;
  }
  if (argument == "--version" || argument == "-V") {
    const std::string version = BLOTBOOK_VERSION;
    std::cout << name << ' ' << version.substr(0, version.rfind('.')) << '\n';
    return true;
  }
  return false;
}

}  // namespace blotbook::programs
