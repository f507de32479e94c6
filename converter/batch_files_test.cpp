/*
 * Checks the batch files by writing them into a temporary directory and reading the bytes back,
 * and the command lines that delete them.
 */
#include "converter/batch_files.h"

#include <gtest/gtest.h>

#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace blotbook::converter {
namespace {

// With false the old file is renamed to .OLD, with true it is deleted. Either must come before the
// last line, since the temporary file can take the .DAT name only once it is free.
TEST(BatchFilesTest, WritesTheLinesOfEitherFileEndedByCarriageReturnAndLineFeed) {
  testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());

  write_batch_file(files,
                   batch_file(false, "C:\\POLICE\\ARREST91.DAT", "C:\\POLICE\\ARREST91.TMP"));
  EXPECT_EQ(directory.read("RENAMEIT.BAT"),
            "ECHO OFF\r\n"
            "RENAME C:\\POLICE\\ARREST91.DAT *.OLD\r\n"
            "RENAME C:\\POLICE\\ARREST91.TMP *.DAT\r\n");

  write_batch_file(files, batch_file(true, "C:\\POLICE\\ARREST91.DAT", "C:\\POLICE\\ARREST91.TMP"));
  EXPECT_EQ(directory.read("DELETEIT.BAT"),
            "ECHO OFF\r\n"
            "DEL C:\\POLICE\\ARREST91.DAT\r\n"
            "RENAME C:\\POLICE\\ARREST91.TMP *.DAT\r\n");
}

TEST(BatchFilesTest, ReplacesOneLeftByAnInterruptedRun) {
  testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  // Both DEL lines name other files than the new run does, so either one left in the new text
  // would delete the wrong data.
  directory.write("deleteit.bat", "ECHO OFF\r\nDEL A:\\ARREST88.DAT\r\nDEL A:\\ARREST89.DAT\r\n");

  write_batch_file(files, batch_file(true, "A:\\ARREST90.DAT", "A:\\ARREST90.TMP"));
  EXPECT_EQ(directory.read("deleteit.bat"),
            "ECHO OFF\r\nDEL A:\\ARREST90.DAT\r\nRENAME A:\\ARREST90.TMP *.DAT\r\n");
}

// The file names passed in do not enter these lines.
TEST(BatchFilesTest, CommandLinesDeleteTheFile) {
  EXPECT_EQ(batch_file(true, "A", "B").delete_line, "del deleteit.bat");
  EXPECT_EQ(batch_file(false, "A", "B").delete_line, "DEL RENAMEIT.BAT");
}

}  // namespace
}  // namespace blotbook::converter
