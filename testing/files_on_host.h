#pragma once

#include <filesystem>

#include "machine/host_files.h"

namespace blotbook::testing {

// DOS names on the host's disk, relative to a directory (the current one unless given),
// with the drives given.
machine::HostFiles files_on_host(std::filesystem::path directory = std::filesystem::current_path(),
                                 machine::HostFiles::Drives drives = {});

}  // namespace blotbook::testing
