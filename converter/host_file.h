#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// Host files opened by the converter, with the system's messages for their failures.
namespace blotbook::converter {

// An open file descriptor, closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Opens with open(2) flags; a failure stops with "Path not found", "Disk full" or
// "Device I/O error".
Descriptor open_file(const std::filesystem::path& path, int flags);

// Writes all bytes; on failure returns the message ("Disk full", "Device I/O error")
// and how many bytes went out in done, else nullptr.
const char* write_all(const Descriptor& file, std::string_view bytes, std::size_t& done);

}  // namespace blotbook::converter
