/*
 * Gives a test its own uniquely named directory under the system's temporary path: the constructor
 * makes it, the other methods work on names relative to it, and the destructor removes the tree.
 */
#include "testing/temporary_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace blotbook::testing {

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "blotbook-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer, and
  // path_ can be taken from it only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // This overload reports a failure through error; an exception leaving a destructor would end the
  // whole test process.
  std::filesystem::remove_all(path_, error);
}

void TemporaryDirectory::write(std::string_view name, std::string_view bytes) const {
  const auto file = path_ / name;
  // A name may hold folders: "POLICE/ARREST91.DAT" needs POLICE first, as opening a stream makes
  // no directories.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryDirectory::read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TemporaryDirectory::exists(std::string_view name) const {
  return std::filesystem::exists(path_ / name);
}

std::vector<std::string> TemporaryDirectory::names() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
    if (entry.is_regular_file()) found.push_back(entry.path().lexically_relative(path_).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace blotbook::testing
