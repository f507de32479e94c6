/*
 * Runs the disk against real files, links, a FIFO and /dev/null, and checks both the error kinds
 * it returns and what is left on the file system afterwards. Handles that a test does not close
 * stay open until its fixture is destroyed, which the lock test has to take into account.
 */
#include "host/host_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testing/as_ordinary_user.h"
#include "testing/temporary_directory.h"

namespace blotbook::host {
namespace {

namespace fs = std::filesystem;

class HostDiskTest : public ::testing::Test {
 protected:
  fs::path path(const char* name) const { return directory.path() / name; }

  blotbook::testing::TemporaryDirectory directory;
  // Declared after the directory, so it is destroyed first and its descriptors are closed before
  // the directory goes.
  HostDisk disk;
};

TEST_F(HostDiskTest, NewFilesArePrivateAndSayTheyWereMade) {
  const machine::Disk::Opened made = disk.open(path("A.DAT"), machine::OpenMode::update);
  ASSERT_EQ(made.error, machine::DiskError::none);
  EXPECT_TRUE(made.created);
  // The name is taken now, so this open goes through open_kept and must not claim the file as new.
  EXPECT_FALSE(disk.open(path("A.DAT"), machine::OpenMode::update).created);
  EXPECT_EQ(fs::status(path("A.DAT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  for (const machine::OpenMode mode :
       {machine::OpenMode::make, machine::OpenMode::append, machine::OpenMode::append_or_device}) {
    // Removed in each round so that every mode has to create the file anew; in the first round
    // there is nothing to remove, which is no error.
    fs::remove(path("B.DAT"));
    ASSERT_EQ(disk.open(path("B.DAT"), mode).error, machine::DiskError::none);
    EXPECT_EQ(fs::status(path("B.DAT")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

// All three opens are in one process, where classic POSIX record locks would not conflict. These
// locks belong to the open file, so each handle counts as a separate holder.
TEST_F(HostDiskTest, AnOpenFileDescriptionLockKeepsASecondOpenOut) {
  const int first = disk.open(path("A.DAT"), machine::OpenMode::update).handle;
  const int second = disk.open(path("A.DAT"), machine::OpenMode::update).handle;
  const int reader = disk.open(path("A.DAT"), machine::OpenMode::read).handle;
  ASSERT_EQ(disk.lock(first), machine::DiskError::none);
  EXPECT_EQ(disk.lock(second), machine::DiskError::in_use);
  EXPECT_EQ(disk.lock(reader), machine::DiskError::in_use);
  // Closing releases the exclusive lock. The reader then takes a shared one, which in turn keeps
  // out the second handle's exclusive request.
  disk.close(first);
  EXPECT_EQ(disk.lock(reader), machine::DiskError::none);
  EXPECT_EQ(disk.lock(second), machine::DiskError::in_use);
}

TEST_F(HostDiskTest, RenameNeverReplacesAndErrorsHaveTheirKinds) {
  directory.write("A.TMP", "new");
  directory.write("A.DAT", "old");
  EXPECT_EQ(disk.rename(path("A.TMP"), path("A.DAT")), machine::DiskError::exists);
  EXPECT_EQ(directory.read("A.DAT"), "old");
  // A missing source is not_found, while a missing directory on the way to a file being created is
  // path_not_found.
  EXPECT_EQ(disk.rename(path("NONE.TMP"), path("B.DAT")), machine::DiskError::not_found);
  EXPECT_EQ(disk.open(path("NOSUCH/A.DAT"), machine::OpenMode::update).error,
            machine::DiskError::path_not_found);
  EXPECT_EQ(disk.open(path("NONE.DAT"), machine::OpenMode::read).error,
            machine::DiskError::not_found);
  EXPECT_EQ(disk.open(path("NONE.DAT"), machine::OpenMode::write).error,
            machine::DiskError::not_found);
  // The name is taken, so creating fails with exists and open_kept then refuses the directory.
  EXPECT_EQ(disk.open(directory.path(), machine::OpenMode::update).error,
            machine::DiskError::permission_denied);
  EXPECT_EQ(disk.sync_directory(directory.path()), machine::DiskError::none);
  // No entry has the exact name, so the directory is scanned and the spelling on disk comes back.
  EXPECT_EQ(disk.find(directory.path(), "a.dat"), "A.DAT");
  fs::create_symlink(path("NOWHERE.DAT"), path("LINK.DAT"));
  EXPECT_EQ(disk.kind(path("LINK.DAT")), machine::EntryKind::broken_link);
}

TEST_F(HostDiskTest, AFileBesideIsNewAndPrivateOrTakesTheModeOfTheFileALinkNames) {
  const machine::Disk::Beside fresh = disk.create_beside(path("NEW.CSV"));
  ASSERT_EQ(fresh.error, machine::DiskError::none);
  EXPECT_EQ(fresh.final_path, path("NEW.CSV"));
  EXPECT_EQ(fresh.path.parent_path(), directory.path());
  EXPECT_TRUE(fresh.path.filename().string().starts_with(".NEW.CSV.")) << fresh.path;
  EXPECT_EQ(fs::status(fresh.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The first file still holds its name, so the second must get another.
  EXPECT_NE(disk.create_beside(path("NEW.CSV")).path, fresh.path);
  EXPECT_EQ(disk.create_beside(path("NOSUCH/NEW.CSV")).error, machine::DiskError::path_not_found);

  directory.write("kept/OLD.CSV", "old");
  // 0640 has no write bit for group or others, so the mask in create_beside passes it whole.
  fs::permissions(path("kept/OLD.CSV"), fs::perms(0640));
  fs::create_symlink(path("kept/OLD.CSV"), path("link.csv"));
  const machine::Disk::Beside over = disk.create_beside(path("link.csv"));
  ASSERT_EQ(over.error, machine::DiskError::none);
  // Compared in canonical form, since the path of the temporary directory may itself contain a
  // link.
  EXPECT_EQ(over.final_path, fs::canonical(path("kept/OLD.CSV")));
  EXPECT_EQ(over.path.parent_path(), over.final_path.parent_path());
  EXPECT_EQ(fs::status(over.path).permissions(), fs::perms(0640));
  ASSERT_EQ(disk.append(over.handle, "new"), machine::DiskError::none);
  ASSERT_EQ(disk.replace(over.path, over.final_path), machine::DiskError::none);
  // Read through the link: the new bytes are seen only if the target was replaced, and the next
  // check shows that the link survived.
  EXPECT_EQ(directory.read("link.csv"), "new");
  EXPECT_TRUE(fs::is_symlink(path("link.csv")));
}

TEST_F(HostDiskTest, AMadeFileReplacesOnlyAnOwnLeftoverAndAKeptFileIsARegularFileOfTheUsers) {
  directory.write("A.BAT", "stale");
  const machine::Disk::Opened made = disk.open(path("A.BAT"), machine::OpenMode::make);
  ASSERT_EQ(made.error, machine::DiskError::none);
  EXPECT_TRUE(made.created);
  // The stale bytes are gone because the leftover was removed and a new file made.
  EXPECT_EQ(directory.read("A.BAT"), "");
  directory.write("A.TMP", "the only copy");
  EXPECT_EQ(disk.open(path("A.TMP"), machine::OpenMode::make_new).error,
            machine::DiskError::exists);
  EXPECT_EQ(directory.read("A.TMP"), "the only copy");

  // The user's own link to his own file is his file; as a made file's name it is refused.
  fs::create_symlink(path("A.TMP"), path("LINK.DAT"));
  // Creating reports exists for the link, and open_kept then follows it, as the user owns it.
  EXPECT_EQ(disk.open(path("LINK.DAT"), machine::OpenMode::update).error, machine::DiskError::none);
  EXPECT_EQ(disk.open(path("LINK.DAT"), machine::OpenMode::make).error,
            machine::DiskError::not_regular);
  EXPECT_TRUE(fs::is_symlink(path("LINK.DAT")));

  // A FIFO or a device is refused at once, and taken only where a device may be.
  ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0600), 0);
  for (const machine::OpenMode mode :
       {machine::OpenMode::read, machine::OpenMode::update, machine::OpenMode::append}) {
    EXPECT_EQ(disk.open(path("PIPE.DAT"), mode).error, machine::DiskError::not_regular);
    EXPECT_EQ(disk.open("/dev/null", mode).error, machine::DiskError::not_regular);
  }
  EXPECT_EQ(disk.open("/dev/null", machine::OpenMode::append_or_device).error,
            machine::DiskError::none);
}

// Permission bits do not bind root, so the checks run as an ordinary user.
TEST_F(HostDiskTest, AReadOnlyFileOrDirectoryIsPermissionDenied) {
  blotbook::testing::as_ordinary_user(directory.path(), [&] {
    directory.write("A.DAT", "old");
    fs::permissions(path("A.DAT"), fs::perms(0444));
    // The file exists, so the refusal comes from opening it for writing; for B.DAT below it comes
    // from the directory, which takes no new entry.
    EXPECT_EQ(disk.open(path("A.DAT"), machine::OpenMode::update).error,
              machine::DiskError::permission_denied);
    fs::permissions(directory.path(), fs::perms(0555));
    EXPECT_EQ(disk.open(path("B.DAT"), machine::OpenMode::update).error,
              machine::DiskError::permission_denied);
    // Write permission is given back, as without it the entries could not be removed from the
    // directory.
    fs::permissions(directory.path(), fs::perms(0755));
  });
}

}  // namespace
}  // namespace blotbook::host
