#include "host/host_disk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "testing/temporary_directory.h"

namespace blotbook::host {
namespace {

namespace fs = std::filesystem;

class HostDiskTest : public ::testing::Test {
 protected:
  fs::path path(const char* name) const { return directory.path() / name; }

  blotbook::testing::TemporaryDirectory directory;
  HostDisk disk;
};

TEST_F(HostDiskTest, NewFilesArePrivateAndSayTheyWereMade) {
  const machine::Disk::Opened made = disk.open(path("A.DAT"), machine::OpenMode::update);
  ASSERT_EQ(made.error, machine::DiskError::none);
  EXPECT_TRUE(made.created);
  EXPECT_FALSE(disk.open(path("A.DAT"), machine::OpenMode::update).created);
  EXPECT_EQ(fs::status(path("A.DAT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  for (const machine::OpenMode mode :
       {machine::OpenMode::replace, machine::OpenMode::append, machine::OpenMode::read_or_create}) {
    fs::remove(path("B.DAT"));
    ASSERT_EQ(disk.open(path("B.DAT"), mode).error, machine::DiskError::none);
    EXPECT_EQ(fs::status(path("B.DAT")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(HostDiskTest, AnOpenFileDescriptionLockKeepsASecondOpenOut) {
  const int first = disk.open(path("A.DAT"), machine::OpenMode::update).handle;
  const int second = disk.open(path("A.DAT"), machine::OpenMode::update).handle;
  const int reader = disk.open(path("A.DAT"), machine::OpenMode::read).handle;
  ASSERT_EQ(disk.lock(first), machine::DiskError::none);
  EXPECT_EQ(disk.lock(second), machine::DiskError::in_use);
  EXPECT_EQ(disk.lock(reader), machine::DiskError::in_use);
  disk.close(first);
  EXPECT_EQ(disk.lock(reader), machine::DiskError::none);
  EXPECT_EQ(disk.lock(second), machine::DiskError::in_use);
}

TEST_F(HostDiskTest, RenameNeverReplacesAndErrorsHaveTheirKinds) {
  directory.write("A.TMP", "new");
  directory.write("A.DAT", "old");
  EXPECT_EQ(disk.rename(path("A.TMP"), path("A.DAT")), machine::DiskError::exists);
  EXPECT_EQ(directory.read("A.DAT"), "old");
  EXPECT_EQ(disk.rename(path("NONE.TMP"), path("B.DAT")), machine::DiskError::not_found);
  EXPECT_EQ(disk.open(path("NOSUCH/A.DAT"), machine::OpenMode::update).error,
            machine::DiskError::path_not_found);
  EXPECT_EQ(disk.open(path("NONE.DAT"), machine::OpenMode::read).error,
            machine::DiskError::not_found);
  EXPECT_EQ(disk.open(directory.path(), machine::OpenMode::update).error,
            machine::DiskError::permission_denied);
  EXPECT_EQ(disk.sync_directory(directory.path()), machine::DiskError::none);
  EXPECT_EQ(disk.find(directory.path(), "a.dat"), "A.DAT");
}

TEST_F(HostDiskTest, AReadOnlyFileOrDirectoryIsPermissionDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write anything";
  directory.write("A.DAT", "old");
  fs::permissions(path("A.DAT"), fs::perms(0444));
  EXPECT_EQ(disk.open(path("A.DAT"), machine::OpenMode::update).error,
            machine::DiskError::permission_denied);
  fs::permissions(directory.path(), fs::perms(0555));
  EXPECT_EQ(disk.open(path("B.DAT"), machine::OpenMode::update).error,
            machine::DiskError::permission_denied);
  fs::permissions(directory.path(), fs::perms(0755));
}

}  // namespace
}  // namespace blotbook::host
