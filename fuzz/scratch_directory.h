#pragma once

#include "machine/host_files.h"
#include "testing/memory_disk.h"

namespace blotbook::fuzz {

// A scratch directory on a disk in memory, fresh for each input, so a run costs no host
// file call and touches no host file. Programs work in /work; drives A: to D: are
// /drives/A to /drives/D, every other drive letter has no mapping.
struct ScratchDirectory {
  static constexpr const char* work = "/work";

  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Whether every file and folder of the disk lies in /work or a drive's folder.
  bool holds_only_scratch() const;

  testing::MemoryDisk disk;
  const machine::HostFiles::Drives drives;
  machine::HostFiles files{disk, work, drives};  // names resolved on the disk
};

}  // namespace blotbook::fuzz
