#pragma once

#include <filesystem>

#include "export/destination.h"
#include "machine/disk.h"

namespace blotbook::exporter {

// An output's failure on the disk in the C library's words, as the tools of the host say
// it ("cases.csv: No space left on device").
ExportError disk_failure(const std::filesystem::path& path, machine::DiskError error);

}  // namespace blotbook::exporter
