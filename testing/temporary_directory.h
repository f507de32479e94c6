#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace blotbook::testing {

// A fresh directory for one test, removed with everything in it afterwards.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (binary, exactly these bytes) below the directory.
  void write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file below the directory; "" when it is missing.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The files below the directory, "/" between folders, in order.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace blotbook::testing
