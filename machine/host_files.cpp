/*
 * Turns a DOS name into a host path by walking it one component at a time. split_name picks the
 * starting directory and the components, and resolve then follows them, asking the disk for the
 * stored spelling of each. The other lookups build on resolve and turn its FatalError into false,
 * while open lets it pass.
 */
#include "machine/host_files.h"

#include <optional>
#include <vector>

#include "machine/errors.h"
#include "text/ascii_text.h"

namespace blotbook::machine {
namespace {

namespace fs = std::filesystem;

// Empty parts are kept, because they carry meaning later: "\CASES\" gives "", "CASES" and "", the
// first marking a root and the last a name that ends at a directory.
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

// Appending an empty component gives both paths a trailing separator, so "/drive-c" and
// "/drive-c/" compare equal. The comparison is of text only; symbolic links are not followed.
bool same_directory(const fs::path& a, const fs::path& b) {
  return (a / "").lexically_normal() == (b / "").lexically_normal();
}

struct Split {
  fs::path start;
  bool on_drive = false;
  std::vector<std::string> components;
};

Split split_name(const fs::path& current_directory, const HostFiles::Drives& drives,
                 std::string_view dos_name) {
  Split split{current_directory, false, {}};
  if (dos_name.size() >= 2 && dos_name[1] == ':' &&
      ((dos_name[0] >= 'A' && dos_name[0] <= 'Z') || (dos_name[0] >= 'a' && dos_name[0] <= 'z'))) {
    const auto drive = drives.find(text::upper(dos_name[0]));
    if (drive == drives.end()) throw FatalError(path_not_found);
    split.start = drive->second;
    split.on_drive = true;
    dos_name.remove_prefix(2);
    // A drive's own current directory is its root here.
  }
  split.components = split_components(dos_name);
  // An empty name also splits into one empty part, but has no separator, so it stays relative to
  // the starting directory.
  if (!split.components.empty() && split.components.front().empty() &&
      split.components.size() > 1) {
    // A leading separator: from the drive's root, or the host root without a drive.
    if (!split.on_drive) split.start = "/";
    split.components.erase(split.components.begin());
  }
  return split;
}

}  // namespace

fs::path HostFiles::resolve(std::string_view dos_name) const {
  const Split split = split_name(current_directory_, drives_, dos_name);
  fs::path path = split.start;
  if (disk_->kind(path) != EntryKind::directory) throw FatalError(path_not_found, path.string());
  for (std::size_t i = 0; i < split.components.size(); ++i) {
    const std::string& part = split.components[i];
    const bool last = i + 1 == split.components.size();
    if (part.empty() || part == ".") {
      if (last) return path;
      continue;
    }
    if (part == "..") {
      // A drive's root is as far up as its names reach.
      if (!split.on_drive || !same_directory(path, split.start)) path = path.parent_path();
      continue;
    }
    const auto found = disk_->find(path, part);
    // The last component need not exist: a new file's path is returned with the name as given.
    if (last) return path / (found ? *found : part);
    path /= found ? *found : part;
    if (!found || disk_->kind(path) != EntryKind::directory) {
      throw FatalError(path_not_found, path.string());
    }
  }
  // Reached when the name ends in "..", which moves the path without returning.
  return path;
}

bool HostFiles::exists(std::string_view dos_name) const {
  try {
    return disk_->kind(resolve(dos_name)) == EntryKind::file;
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

DiskFile HostFiles::open(std::string_view dos_name, OpenMode mode) const {
  return DiskFile(*disk_, resolve(dos_name), mode);
}

bool fits_dos_name(std::string_view characters) {
  for (const char c : characters) {
    // Where char is signed, bytes from 128 up would be negative and be refused as control
    // characters; the cast lets them through.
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
