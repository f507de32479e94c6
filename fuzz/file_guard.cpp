/*
 * Stops the process when a host file is about to be changed while a guard lives. Each replaced
 * call first decides whether it can change a file, passes the name to check, and then forwards to
 * the next definition of the same function. Opens that only read skip the check. The guard object
 * itself does no more than switch the flag that check reads.
 */
#include "fuzz/file_guard.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// The C library's file calls are replaced here: the programs' own calls and those of the
// C++ library reach these first, and they hand on to the C library's own.
namespace {

// One flag for the whole process, not a count: the end of any guard switches checking off, so
// guards must not overlap.
bool guarded = false;

// libFuzzer writes a crashing input before it ends the process, while a guard may live.
bool fuzzer_artifact(const char* name) {
  // Only the last path component counts, by its prefix: "/tmp/crash-12" passes, "/crash-1/data"
  // does not.
  const char* base = std::strrchr(name, '/');
  base = base != nullptr ? base + 1 : name;
  for (const char* kind : {"crash-", "leak-", "timeout-", "oom-", "slow-unit-"}) {
    if (std::strncmp(base, kind, std::strlen(kind)) == 0) return true;
  }
  return false;
}

void check(const char* call, const char* name) {
  if (!guarded || fuzzer_artifact(name)) return;
  std::fprintf(stderr, "%s of the host file %s during a run on the disk in memory\n", call, name);
  std::abort();
}

bool changes(int flags) {
  // O_RDONLY has no bit of its own to test for, so the flags that can write or create are looked
  // for instead. O_RDONLY with O_CREAT still counts, as it may make a file.
  return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

bool changes(const char* mode) {
  // Any one of the three characters is enough: "r" and "rb" only read, while "r+" can write.
  return mode != nullptr && std::strpbrk(mode, "wa+") != nullptr;
}

template <typename Function>
Function next(const char* name) {
  // RTLD_NEXT looks past this object; a plain lookup could find the replacement itself, which
  // would then call itself without end. The caller must give the exact function type, as dlsym
  // returns an untyped pointer.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int mode_argument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0;
}

}  // namespace

namespace blotbook::fuzz {

FileGuard::FileGuard() {
  guarded = true;
}

FileGuard::~FileGuard() {
  guarded = false;
}

}  // namespace blotbook::fuzz

extern "C" {

int open(const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (changes(flags)) check("open", name);
  // Looked up at the first call and kept for later ones.
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  return real(name, flags, mode);
}

int open64(const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (changes(flags)) check("open", name);
  static const auto real = next<int (*)(const char*, int, ...)>("open64");
  return real(name, flags, mode);
}

int openat(int directory, const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (changes(flags)) check("open", name);
  static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return real(directory, name, flags, mode);
}

int creat(const char* name, mode_t mode) {
  // Needs no look at flags: creat makes the file or empties it.
  check("create", name);
  static const auto real = next<int (*)(const char*, mode_t)>("creat");
  return real(name, mode);
}

FILE* fopen(const char* name, const char* mode) {
  if (changes(mode)) check("open", name);
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  return real(name, mode);
}

FILE* fopen64(const char* name, const char* mode) {
  if (changes(mode)) check("open", name);
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
  return real(name, mode);
}

int rename(const char* from, const char* to) {
  // Both names are checked, because the old one disappears and the new one may replace a file.
  check("rename", from);
  check("rename", to);
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int remove(const char* name) {
  check("remove", name);
  static const auto real = next<int (*)(const char*)>("remove");
  return real(name);
}

int unlink(const char* name) {
  check("remove", name);
  static const auto real = next<int (*)(const char*)>("unlink");
  return real(name);
}

int truncate(const char* name, off_t length) {
  check("truncate", name);
  static const auto real = next<int (*)(const char*, off_t)>("truncate");
  return real(name, length);
}

}  // extern "C"
