#pragma once

#include <string_view>

#include "machine/host_files.h"

namespace blotbook::demo_data {

// Writes a yearly data file of `count` made-up cases (a few of them deleted) in place of
// whatever the file held, so that a demo has something to list, search and edit.
void write_sample_cases(const machine::HostFiles& files, std::string_view dos_name, int count);

}  // namespace blotbook::demo_data
