#pragma once

#include <filesystem>
#include <map>

namespace blotbook::host {

// The drive mappings of the process environment: BLOTBOOK_DRIVE_A ... _Z, each the host
// directory that its drive letter stands for; an empty setting maps nothing.
std::map<char, std::filesystem::path> drives_from_environment();

}  // namespace blotbook::host
