/*
 * Checks the disk on real files in a temporary directory: the mode of new files, locks between
 * separate opens, the kinds of error, and lookup whatever the case of a name.
 */
#include "machine/host_disk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "testing/temporary_directory.h"

namespace blotbook::machine {
namespace {

namespace fs = std::filesystem;

class HostDiskTest : public ::testing::Test {
 protected:
  fs::path path(const char* name) const { return directory.path() / name; }

  blotbook::testing::TemporaryDirectory directory;
  HostDisk disk;
};

TEST_F(HostDiskTest, NewFilesArePrivateAndSayTheyWereMade) {
  const Disk::Opened made = disk.open(path("A.DAT"), OpenMode::update);
  ASSERT_EQ(made.error, DiskError::none);
  EXPECT_TRUE(made.created);
  // The second open finds the file the first one made, so created is false though the mode is the
  // same.
  EXPECT_FALSE(disk.open(path("A.DAT"), OpenMode::update).created);
  EXPECT_EQ(fs::status(path("A.DAT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  for (const OpenMode mode : {OpenMode::replace, OpenMode::append, OpenMode::read_or_create}) {
    // Removed in each round so that every mode has to create the file itself.
    fs::remove(path("B.DAT"));
    ASSERT_EQ(disk.open(path("B.DAT"), mode).error, DiskError::none);
    EXPECT_EQ(fs::status(path("B.DAT")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(HostDiskTest, AnOpenFileDescriptionLockKeepsASecondOpenOut) {
  // Each open makes its own open file description, so these locks conflict even within one
  // process.
  const int first = disk.open(path("A.DAT"), OpenMode::update).handle;
  const int second = disk.open(path("A.DAT"), OpenMode::update).handle;
  const int reader = disk.open(path("A.DAT"), OpenMode::read).handle;
  ASSERT_EQ(disk.lock(first), DiskError::none);
  EXPECT_EQ(disk.lock(second), DiskError::in_use);
  EXPECT_EQ(disk.lock(reader), DiskError::in_use);
  // Closing the first handle releases its lock; the reader can then take it and keep the writer
  // out.
  disk.close(first);
  EXPECT_EQ(disk.lock(reader), DiskError::none);
  EXPECT_EQ(disk.lock(second), DiskError::in_use);
}

TEST_F(HostDiskTest, RenameNeverReplacesAndErrorsHaveTheirKinds) {
  directory.write("A.TMP", "new");
  directory.write("A.DAT", "old");
  EXPECT_EQ(disk.rename(path("A.TMP"), path("A.DAT")), DiskError::exists);
  EXPECT_EQ(directory.read("A.DAT"), "old");
  EXPECT_EQ(disk.rename(path("NONE.TMP"), path("B.DAT")), DiskError::not_found);
  // What is missing decides the kind: a directory on the way gives path_not_found, the file itself
  // not_found.
  EXPECT_EQ(disk.open(path("NOSUCH/A.DAT"), OpenMode::update).error, DiskError::path_not_found);
  EXPECT_EQ(disk.open(path("NONE.DAT"), OpenMode::read).error, DiskError::not_found);
  EXPECT_EQ(disk.open(directory.path(), OpenMode::update).error, DiskError::permission_denied);
  EXPECT_EQ(disk.sync_directory(directory.path()), DiskError::none);
  EXPECT_EQ(disk.find(directory.path(), "a.dat"), "A.DAT");
}

TEST_F(HostDiskTest, AReadOnlyFileOrDirectoryIsPermissionDenied) {
  // Root is not held back by permission bits, so both opens below would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root may write anything";
  directory.write("A.DAT", "old");
  fs::permissions(path("A.DAT"), fs::perms(0444));
  EXPECT_EQ(disk.open(path("A.DAT"), OpenMode::update).error, DiskError::permission_denied);
  fs::permissions(directory.path(), fs::perms(0555));
  EXPECT_EQ(disk.open(path("B.DAT"), OpenMode::update).error, DiskError::permission_denied);
  // Entries of a directory without write permission could not be removed afterwards.
  fs::permissions(directory.path(), fs::perms(0755));
}

}  // namespace
}  // namespace blotbook::machine
