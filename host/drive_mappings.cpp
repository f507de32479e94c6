/*
 * Builds the drive map by looking up one environment variable for each letter from A to Z.
 */
#include "host/drive_mappings.h"

#include <cstdlib>
#include <string>

namespace blotbook::host {

std::map<char, std::filesystem::path> drives_from_environment() {
  std::map<char, std::filesystem::path> drives;
  std::string variable = "BLOTBOOK_DRIVE_A";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Only the last character changes, giving BLOTBOOK_DRIVE_B after BLOTBOOK_DRIVE_A.
    variable.back() = letter;
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') {
      drives[letter] = value;
    }
  }
  return drives;
}

}  // namespace blotbook::host
