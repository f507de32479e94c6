/*
 * Exercises MemoryDisk on its own: planned faults, locks, temporary names and the errors of failed
 * opens. Each test builds a fresh disk, so operation numbers start again at 1. Setting up files
 * and looking at them are not counted, which is what makes the expected numbers predictable.
 */
#include "testing/memory_disk.h"

#include <gtest/gtest.h>

#include <string>

namespace blotbook::testing {
namespace {

using Fault = MemoryDisk::Fault;

TEST(MemoryDisk, TheNthOperationFailsAndAShortWriteLeavesHalf) {
  MemoryDisk disk;
  const machine::Disk::Opened opened =
      disk.open("/A.DAT", machine::OpenMode::update);  // operation 1
  ASSERT_EQ(opened.error, machine::DiskError::none);
  EXPECT_TRUE(opened.created);
  disk.fail_at(3, Fault::short_write);
  EXPECT_EQ(disk.write_at(opened.handle, 0, "abcd"), machine::DiskError::none);     // 2
  EXPECT_EQ(disk.write_at(opened.handle, 4, "efgh"), machine::DiskError::no_room);  // 3
  // The failed write left "ef" at offset 4, so the file is 6 bytes long and this write, operation
  // 4, joins on directly.
  EXPECT_EQ(disk.write_at(opened.handle, 6, "xy"), machine::DiskError::none);
  EXPECT_EQ(disk.file("/A.DAT"), "abcdefxy");
  disk.fail_at(5, Fault::io_error);
  std::uint64_t length = 0;
  EXPECT_EQ(disk.size(opened.handle, length), machine::DiskError::io_error);
  // One open, three writes and one size make five; failed operations count like the others.
  EXPECT_EQ(disk.operations(), 5);
  EXPECT_EQ(disk.faults(), 2);
  disk.close(opened.handle);
  EXPECT_EQ(disk.open_handles(), 0);
}

TEST(MemoryDisk, EveryOperationOfAKindFailsAsAsked) {
  MemoryDisk disk;
  disk.add_file("/A.DAT", "old");
  disk.fail_every(MemoryDisk::Operation::remove, Fault::permission_denied);
  EXPECT_EQ(disk.remove("/A.DAT"), machine::DiskError::permission_denied);
  // Asked a second time to show that a fault for a kind is not used up by its first failure.
  EXPECT_EQ(disk.remove("/A.DAT"), machine::DiskError::permission_denied);
  EXPECT_EQ(disk.file("/A.DAT"), "old");
}

TEST(MemoryDisk, LocksHoldBetweenHandlesAndFollowARename) {
  MemoryDisk disk;
  disk.add_file("/A.TMP", "");
  const int writer = disk.open("/A.TMP", machine::OpenMode::update).handle;
  const int reader = disk.open("/A.TMP", machine::OpenMode::read).handle;
  ASSERT_EQ(disk.lock(reader), machine::DiskError::none);
  EXPECT_EQ(disk.lock(writer), machine::DiskError::in_use);  // a reader keeps a writer out
  // Two readers can hold the lock together, so this third handle succeeds while the writer is
  // still shut out.
  EXPECT_EQ(disk.lock(disk.open("/A.TMP", machine::OpenMode::read).handle),
            machine::DiskError::none);
  disk.close(reader);
  EXPECT_EQ(disk.rename("/A.TMP", "/A.DAT"), machine::DiskError::none);
  disk.add_file("/B.DAT", "");
  // A plain rename never replaces an existing file, so the writer's file keeps the name it has
  // just been given.
  EXPECT_EQ(disk.rename("/B.DAT", "/A.DAT"), machine::DiskError::exists);
  // The writer was opened as /A.TMP, but the log must show the name its file has now.
  ASSERT_EQ(disk.sync(writer), machine::DiskError::none);
  EXPECT_EQ(disk.syncs, std::vector<std::string>{"sync /A.DAT"});
}

TEST(MemoryDisk, AFileBesideTakesANameOfItsOwnAndReplacesOnlyAFile) {
  MemoryDisk disk;
  disk.add_file("/CASES/A.CSV", "old");
  // Takes the first name the disk would try, so the counter has to move on to 2.
  disk.add_file("/CASES/.A.CSV.1", "another program's");
  const machine::Disk::Beside beside = disk.create_beside("/CASES/A.CSV");
  ASSERT_EQ(beside.error, machine::DiskError::none);
  EXPECT_EQ(beside.path, "/CASES/.A.CSV.2");
  ASSERT_EQ(disk.append(beside.handle, "new"), machine::DiskError::none);
  EXPECT_EQ(disk.rename(beside.path, "/CASES/A.CSV"), machine::DiskError::exists);
  // Even replace refuses a directory as its target, and the temporary file stays in place for the
  // next attempt.
  EXPECT_EQ(disk.replace(beside.path, "/CASES"), machine::DiskError::permission_denied);
  EXPECT_EQ(disk.replace(beside.path, "/CASES/A.CSV"), machine::DiskError::none);
  EXPECT_EQ(disk.file("/CASES/A.CSV"), "new");
  EXPECT_EQ(disk.names("/CASES"), (std::vector<std::string>{".A.CSV.1", "A.CSV"}));
  // Counted are create_beside, append, the refused rename and both replaces; add_file, file and
  // names are not.
  EXPECT_EQ(disk.operations(), 5);
}

TEST(MemoryDisk, OpeningFailsLikeAHostDisk) {
  MemoryDisk disk;
  disk.add_directory("/CASES");
  EXPECT_EQ(disk.open("/CASES/A.DAT", machine::OpenMode::read).error,
            machine::DiskError::not_found);
  // Unlike update, write does not create a missing file.
  EXPECT_EQ(disk.open("/CASES/A.DAT", machine::OpenMode::write).error,
            machine::DiskError::not_found);
  EXPECT_EQ(disk.create_beside("/NOSUCH/A.DAT").error, machine::DiskError::path_not_found);
  // A missing directory gives a different error from a missing file, even in a mode that could
  // create the file.
  EXPECT_EQ(disk.open("/NOSUCH/A.DAT", machine::OpenMode::update).error,
            machine::DiskError::path_not_found);
  EXPECT_EQ(disk.open("/CASES", machine::OpenMode::update).error,
            machine::DiskError::permission_denied);
  // The path normalizes to the root, where the lower-case name finds the entry and returns it as
  // spelled on the disk.
  EXPECT_EQ(disk.find("/CASES/..", "cases"), "CASES");
  EXPECT_EQ(disk.kind("/CASES"), machine::EntryKind::directory);
}

}  // namespace
}  // namespace blotbook::testing
