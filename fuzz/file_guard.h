#pragma once

namespace blotbook::fuzz {

// While a guard lives, any call that would create, write, truncate, rename or remove a
// host file stops the process with a report, before the call is made: the programs run on
// a disk in memory and must leave the host's files alone. Built into every target, so the
// fuzzer counts such a call as a crash.
class FileGuard {
 public:
  FileGuard();
  ~FileGuard();
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
};

}  // namespace blotbook::fuzz
