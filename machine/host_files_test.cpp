/*
 * Tests how DOS names become host paths. Most tests share a fixture with a real temporary
 * directory, whose "work" subdirectory is the current directory; the last one uses an in-memory
 * disk, so that it can lay out files directly under the host root. Between them they cover
 * separators, drives, letter case, missing directories and "..".
 */
#include "machine/host_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/errors.h"
#include "testing/files_on_host.h"
#include "testing/memory_disk.h"
#include "testing/temporary_directory.h"

namespace blotbook::machine {
namespace {

namespace fs = std::filesystem;

class HostFilesTest : public ::testing::Test {
 protected:
  HostFilesTest() { fs::create_directories(work); }

  // The names of the work directory with drive C: at this directory.
  HostFiles with_drive_c(const fs::path& drive) const {
    return blotbook::testing::files_on_host(work, {{'C', drive}});
  }

  // The order of these members matters: work is built from directory, and files from work.
  blotbook::testing::TemporaryDirectory directory;
  const fs::path work = directory.path() / "work";
  HostFiles files = blotbook::testing::files_on_host(work);
};

TEST_F(HostFilesTest, BothSeparatorsSplitDirectories) {
  fs::create_directories(work / "CASES");
  const fs::path expected = work / "CASES" / "ARREST91.DAT";
  EXPECT_EQ(files.resolve("CASES\\ARREST91.DAT"), expected);
  EXPECT_EQ(files.resolve("CASES/ARREST91.DAT"), expected);
  EXPECT_EQ(files.resolve("ARREST91.DAT"), work / "ARREST91.DAT");
}

TEST_F(HostFilesTest, DriveLetterIsItsMappedDirectory) {
  const fs::path drive = directory.path() / "drive-c";
  fs::create_directories(drive / "CASES");
  const HostFiles on_drive = with_drive_c(drive);
  EXPECT_EQ(on_drive.resolve("C:\\CASES\\ARREST91.DAT"), drive / "CASES" / "ARREST91.DAT");
  EXPECT_EQ(on_drive.resolve("c:/CASES/ARREST91.DAT"), drive / "CASES" / "ARREST91.DAT");
  // With no separator after the colon, the name still starts at the drive's root.
  EXPECT_EQ(on_drive.resolve("C:ARREST91.DAT"), drive / "ARREST91.DAT");
  EXPECT_TRUE(on_drive.directory_exists("C:\\CASES\\"));
}

// Drive and current directory are the same path here, so only the drive letter keeps the leading
// separator from meaning the host root.
TEST_F(HostFilesTest, DriveMappedToTheCurrentDirectoryStaysOnIt) {
  fs::create_directories(work / "CASES");
  EXPECT_EQ(with_drive_c(work).resolve("C:\\CASES\\ARREST91.DAT"), work / "CASES" / "ARREST91.DAT");
}

TEST_F(HostFilesTest, UnmappedDriveOrMissingDirectoryIsPathNotFound) {
  // The D: names fail for want of a mapping, before any directory is looked at; the NOSUCH names
  // fail in the walk, at the first component.
  for (const char* name : {"D:\\ARREST91.DAT", "D:ARREST91.DAT", "NOSUCH\\ARREST91.DAT",
                           "NOSUCH\\DEEPER\\ARREST91.DAT"}) {
    SCOPED_TRACE(name);
    try {
      files.resolve(name);
      ADD_FAILURE() << "resolved";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), path_not_found);
    }
    EXPECT_FALSE(files.exists(name));
    EXPECT_FALSE(files.directory_exists(name));
  }
}

// The letter is mapped, so the failure comes from checking the starting directory before the walk.
TEST_F(HostFilesTest, DriveMappedToMissingDirectoryIsPathNotFound) {
  EXPECT_THROW(with_drive_c(directory.path() / "not-there").resolve("C:\\ARREST91.DAT"),
               FatalError);
}

TEST_F(HostFilesTest, ExistingFilesAndDirectoriesAreFoundWhateverTheirCase) {
  fs::create_directories(work / "cases");
  directory.write("work/cases/arrest91.dat", "x");
  const fs::path stored = work / "cases" / "arrest91.dat";
  EXPECT_EQ(files.resolve("CASES\\ARREST91.DAT"), stored);
  EXPECT_EQ(files.resolve("Cases\\Arrest91.Dat"), stored);
  EXPECT_TRUE(files.exists("CASES\\ARREST91.DAT"));
  EXPECT_FALSE(files.exists("CASES"));  // a directory is not a file
  // Only the last component is missing, which resolve allows, so a file could be created there.
  EXPECT_TRUE(files.directory_exists("CASES\\NEW.DAT"));
}

TEST_F(HostFilesTest, NewNamesAreKeptAsGiven) {
  fs::create_directories(work / "cases");
  // The directory takes its stored spelling, "cases", while the new file keeps its capitals.
  EXPECT_EQ(files.resolve("CASES\\ARREST92.DAT"), work / "cases" / "ARREST92.DAT");
  EXPECT_EQ(files.resolve("Notes.txt"), work / "Notes.txt");
}

TEST_F(HostFilesTest, LeadingSeparatorWithoutDriveIsTheHostRoot) {
  const fs::path absolute = directory.path() / "work" / "X.DAT";
  EXPECT_EQ(files.resolve(absolute.string()), absolute);
}

TEST(HostFilesOnADisk, DotDotAtADrivesRootStaysAtTheRoot) {
  blotbook::testing::MemoryDisk disk;
  disk.add_file("/secret/ARREST91.DAT", "x");
  disk.add_directory("/drive-c/CASES");
  const HostFiles files(disk, "/drive-c", {{'C', "/drive-c"}});
  // Both ".." stay at the root, so "secret" is looked for inside /drive-c and not found.
  EXPECT_THROW(files.resolve("C:\\..\\..\\secret\\ARREST91.DAT"), FatalError);
  // The first ".." leaves CASES for the root and the second has no effect.
  EXPECT_EQ(files.resolve("C:\\CASES\\..\\..\\ARREST91.DAT"), fs::path("/drive-c/ARREST91.DAT"));
  EXPECT_EQ(files.resolve("c:..\\cases\\a.dat"), fs::path("/drive-c/CASES/a.dat"));
  EXPECT_FALSE(files.exists("C:\\..\\secret\\ARREST91.DAT"));
  // Without a drive a name is the host's: it climbs from the current directory.
  EXPECT_TRUE(files.exists("..\\SECRET\\arrest91.dat"));
}

}  // namespace
}  // namespace blotbook::machine
