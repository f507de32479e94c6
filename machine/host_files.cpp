#include "machine/host_files.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "machine/errors.h"

namespace blotbook::machine {
namespace {

namespace fs = std::filesystem;

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::vector<std::string> split_components(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : name) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The entry of a directory whose name matches ignoring case; the exact name wins.
std::optional<fs::path> find_entry(const fs::path& directory, const std::string& name) {
  std::error_code error;
  if (fs::exists(directory / name, error)) return directory / name;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (same_name_ignoring_case(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

struct Split {
  fs::path start;
  std::vector<std::string> components;
};

Split split_name(const HostFiles& files, std::string_view dos_name) {
  Split split{files.current_directory, {}};
  bool on_drive = false;
  if (dos_name.size() >= 2 && dos_name[1] == ':' &&
      ((dos_name[0] >= 'A' && dos_name[0] <= 'Z') || (dos_name[0] >= 'a' && dos_name[0] <= 'z'))) {
    const auto drive = files.drives.find(upper(dos_name[0]));
    if (drive == files.drives.end()) throw FatalError(path_not_found);
    split.start = drive->second;
    on_drive = true;
    dos_name.remove_prefix(2);
    // A drive's own current directory is its root here.
  }
  split.components = split_components(dos_name);
  if (!split.components.empty() && split.components.front().empty() &&
      split.components.size() > 1) {
    // A leading separator: from the drive's root, or the host root without a drive.
    if (!on_drive) split.start = "/";
    split.components.erase(split.components.begin());
  }
  return split;
}

}  // namespace

std::map<char, fs::path> HostFiles::drives_from_environment() {
  std::map<char, fs::path> drives;
  std::string variable = "BLOTBOOK_DRIVE_A";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    variable.back() = letter;
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') {
      drives[letter] = value;
    }
  }
  return drives;
}

fs::path HostFiles::resolve(std::string_view dos_name) const {
  const Split split = split_name(*this, dos_name);
  fs::path path = split.start;
  std::error_code error;
  if (!fs::is_directory(path, error)) throw FatalError(path_not_found);
  for (std::size_t i = 0; i < split.components.size(); ++i) {
    const std::string& part = split.components[i];
    const bool last = i + 1 == split.components.size();
    if (part.empty() || part == ".") {
      if (last) return path;
      continue;
    }
    if (part == "..") {
      path = path.parent_path();
      continue;
    }
    const auto found = find_entry(path, part);
    if (last) return found ? *found : path / part;
    if (!found || !fs::is_directory(*found, error)) throw FatalError(path_not_found);
    path = *found;
  }
  return path;
}

bool HostFiles::exists(std::string_view dos_name) const {
  try {
    std::error_code error;
    return fs::is_regular_file(resolve(dos_name), error);
  } catch (const FatalError&) {
    return false;
  }
}

bool HostFiles::directory_exists(std::string_view dos_name) const {
  try {
    resolve(dos_name);
    return true;
  } catch (const FatalError&) {
    return false;
  }
}

bool fits_dos_name(std::string_view characters) {
  for (const char c : characters) {
    const auto code = static_cast<unsigned char>(c);
    if (code <= ' ' || code == 127) return false;
    switch (c) {
      case '\\':
      case '/':
      case '.':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace blotbook::machine
