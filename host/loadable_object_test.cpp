/*
 * Takes the running C library as a sample known to load, then cuts or patches copies of it and
 * checks the fault reported for each. part_at and set_part_at read and change ELF structures
 * inside a byte string, and the two segment helpers use them to find where to cut and what to
 * patch. fault_of writes each variant to a real file, since the code under test reads from a
 * descriptor.
 */
#include "host/loadable_object.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/temporary_directory.h"

namespace blotbook::host {
namespace {

// The bytes of the C library this program runs on: a shared object of this machine.
std::string shared_object() {
  // dladdr tells which loaded object holds the address of pread, and so the library's path. On
  // failure the empty result is stopped by the size check in the test.
  Dl_info found{};
  if (dladdr(reinterpret_cast<void*>(&::pread), &found) == 0) return "";
  std::ifstream file(found.dli_fname, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <typename Part>
Part part_at(const std::string& bytes, std::size_t offset) {
  Part part{};
  // Copied, not cast, because the offset need not be aligned for the type. There is no bounds
  // check: the caller must give an offset with a whole structure behind it.
  std::memcpy(&part, bytes.data() + offset, sizeof part);
  return part;
}

template <typename Part>
void set_part_at(std::string& bytes, std::size_t offset, const Part& part) {
  std::memcpy(bytes.data() + offset, &part, sizeof part);
}

// Where the last load segment's bytes end in the file.
std::size_t end_of_load_segments(const std::string& bytes) {
  const auto header = part_at<ElfW(Ehdr)>(bytes, 0);
  std::size_t end = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    const auto segment = part_at<ElfW(Phdr)>(bytes, header.e_phoff + i * sizeof(ElfW(Phdr)));
    // Takes the largest end, so the result does not depend on the order of the segments.
    if (segment.p_type == PT_LOAD) end = std::max(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// The offset of the first load segment's program header.
std::size_t first_load_header(const std::string& bytes) {
  const auto header = part_at<ElfW(Ehdr)>(bytes, 0);
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    const std::size_t offset = header.e_phoff + i * sizeof(ElfW(Phdr));
    if (part_at<ElfW(Phdr)>(bytes, offset).p_type == PT_LOAD) return offset;
  }
  // 0 stands for none found; the ELF header lies there, so no program header of a valid file does.
  return 0;
}

std::string fault_of(const std::string& bytes) {
  testing::TemporaryDirectory directory;
  directory.write("module.so", bytes);
  const int descriptor = ::open((directory.path() / "module.so").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(descriptor, 0);
  std::string fault = loadable_object_fault(descriptor, static_cast<long long>(bytes.size()));
  ::close(descriptor);
  return fault;
}

TEST(LoadableObject, AWholeSharedObjectPassesAndOneCutShortOrDamagedSaysWhy) {
  const std::string whole = shared_object();
  // The 20,000-byte case below must really cut the file, and cut it inside the load segments.
  ASSERT_GT(whole.size(), 20'000U);
  const std::size_t load_end = end_of_load_segments(whole);
  ASSERT_GT(load_end, 20'000U);
  ASSERT_LE(load_end, whole.size());

  std::string far_headers = whole;
  auto header = part_at<ElfW(Ehdr)>(whole, 0);
  // With 64-bit offsets this is 2^64 - 9: adding one 56-byte program header wraps to 47, which a
  // check by plain addition would accept.
  header.e_phoff = ~ElfW(Off){0} - 8;  // past any file, and its end past the largest offset
  set_part_at(far_headers, 0, header);

  std::string far_segment = whole;
  auto segment = part_at<ElfW(Phdr)>(whole, first_load_header(whole));
  segment.p_offset = ~ElfW(Off){0} - 8;
  set_part_at(far_segment, first_load_header(whole), segment);

  std::string other_class = whole;
  other_class[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;

  std::string no_headers = whole;
  // Read afresh, because the header still carries the e_phoff patched above.
  header = part_at<ElfW(Ehdr)>(whole, 0);
  header.e_phnum = 0;
  set_part_at(no_headers, 0, header);

  // The cases stand on both sides of each limit. A 64-bit ELF header has 64 bytes: 63 fail in the
  // header, while all 64 pass it and fail at the program headers. One byte less than the last load
  // segment's end fails, and exactly that end passes, since whatever follows is not needed for
  // mapping. The shell script has 210 bytes, long enough to be refused for its first bytes and not
  // for its length.
  const struct {
    std::string name;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"whole", whole, ""},
      {"empty", "", "cut short before the end of its ELF header"},
      {"63 bytes", whole.substr(0, 63), "cut short before the end of its ELF header"},
      {"64 bytes", whole.substr(0, sizeof(ElfW(Ehdr))), "cut short in its program headers"},
      {"20000 bytes", whole.substr(0, 20'000), "cut short before the end of a load segment"},
      {"a byte short of its last load segment's end", whole.substr(0, load_end - 1),
       "cut short before the end of a load segment"},
      {"up to its last load segment's end", whole.substr(0, load_end), ""},
      {"a shell script", "#!/bin/sh\n" + std::string(200, '#'), "not an ELF file"},
      {"of the other class", other_class, "an ELF file of another kind of machine"},
      {"without program headers", no_headers, "a damaged count of program headers"},
      {"program headers past its end", far_headers, "cut short in its program headers"},
      {"a load segment past its end", far_segment, "cut short before the end of a load segment"},
  };
  for (const auto& [name, bytes, fault] : cases) {
    EXPECT_EQ(fault_of(bytes), fault) << name;
  }
}

}  // namespace
}  // namespace blotbook::host
