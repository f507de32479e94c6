/*
 * Checks a file's ELF header, program headers and load segments against the file's size, so that a
 * damaged module is found before the loader maps it. The stages run in a fixed order, because each
 * uses values the one before has accepted: the header gives the place and count of the program
 * headers, and these give the extent of the segments. The first fault found is returned as text,
 * and an empty string means none.
 */
#include "host/loadable_object.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <vector>

namespace blotbook::host {
namespace {

// The ELF class and byte order of this program, which a module must share.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char own_byte_order = ELFDATA2LSB;
#else
constexpr unsigned char own_byte_order = ELFDATA2MSB;
#endif
constexpr unsigned char own_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// More program headers than any module has: a damaged count reads no further.
constexpr unsigned max_program_headers = 256;

// Whether `bytes` from `offset` lie inside a file of `size` bytes.
bool inside(unsigned long long offset, unsigned long long bytes, long long size) {
  const auto file_size = static_cast<unsigned long long>(size);
  // Subtracts where offset + bytes could wrap round: offset 2^64 - 9 and 20 bytes would add up to
  // 11 and seem to fit. The first test keeps the subtraction from going below zero.
  return offset <= file_size && bytes <= file_size - offset;
}

bool read_whole(int descriptor, void* buffer, std::size_t bytes, unsigned long long offset) {
  // A larger offset would not survive the cast to the signed off_t.
  if (offset > static_cast<unsigned long long>(std::numeric_limits<off_t>::max())) return false;
  auto* at = static_cast<char*>(buffer);
  while (bytes > 0) {
    // pread may give fewer bytes than asked for, so the loop goes on from where it stopped. A
    // result of 0 is the end of the file, which fails the read.
    const ssize_t got = pread(descriptor, at, bytes, static_cast<off_t>(offset));
    if (got <= 0) return false;
    at += got;
    bytes -= static_cast<std::size_t>(got);
    offset += static_cast<unsigned long long>(got);
  }
  return true;
}

std::string header_fault(const ElfW(Ehdr) & header) {
  // The identification bytes come first: the fields after them have the expected width and byte
  // order only once class and order match.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
  if (header.e_ident[EI_CLASS] != own_class || header.e_ident[EI_DATA] != own_byte_order ||
      header.e_ident[EI_VERSION] != EV_CURRENT) {
    return "an ELF file of another kind of machine";
  }
  if (header.e_type != ET_DYN) return "not a shared object";
  // The table is read straight into an array of this type, so its entries must have the same size.
  if (header.e_phentsize != sizeof(ElfW(Phdr))) return "program headers of another size";
  if (header.e_phnum == 0 || header.e_phnum > max_program_headers) {
    return "a damaged count of program headers";
  }
  return "";
}

}  // namespace

std::string loadable_object_fault(int descriptor, long long size) {
  ElfW(Ehdr) header{};
  if (size < static_cast<long long>(sizeof header) ||
      !read_whole(descriptor, &header, sizeof header, 0)) {
    return "cut short before the end of its ELF header";
  }
  if (std::string fault = header_fault(header); !fault.empty()) return fault;
  const std::size_t table_bytes = std::size_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (!inside(header.e_phoff, table_bytes, size)) return "cut short in its program headers";
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!read_whole(descriptor, segments.data(), table_bytes, header.e_phoff)) {
    return "cut short in its program headers";
  }
  for (const ElfW(Phdr) & segment : segments) {
    // p_filesz counts, not p_memsz: memory beyond the file's bytes is filled with zeros and needs
    // nothing in the file.
    if (segment.p_type == PT_LOAD && !inside(segment.p_offset, segment.p_filesz, size)) {
      return "cut short before the end of a load segment";
    }
  }
  return "";
}

}  // namespace blotbook::host
