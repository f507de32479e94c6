#pragma once

#include <filesystem>

namespace blotbook::host {

// The process's working directory, "." when it cannot be read (it was removed, say). Read
// with getcwd: std::filesystem::current_path sits alone in a part of the C++ library that
// nothing else of a start touches, and throws where a program wants a place to work.
std::filesystem::path working_directory();

}  // namespace blotbook::host
