/*
 * Asks getcwd for the path and answers "." on failure, without throwing.
 */
#include "host/working_directory.h"

#include <unistd.h>

#include <climits>

namespace blotbook::host {

std::filesystem::path working_directory() {
  char directory[PATH_MAX];
  return getcwd(directory, sizeof directory) != nullptr ? directory : ".";
}

}  // namespace blotbook::host
