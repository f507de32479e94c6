/*
 * Joins the real host disk, a base directory and a drive table into the HostFiles that tests use.
 */
#include "testing/files_on_host.h"

#include <utility>

#include "host/host_disk.h"

namespace blotbook::testing {

machine::HostFiles files_on_host(std::filesystem::path directory,
                                 machine::HostFiles::Drives drives) {
  return machine::HostFiles(host::host_disk(), std::move(directory), std::move(drives));
}

}  // namespace blotbook::testing
