/*
 * Runs command lines and batch files against real files in a temporary directory mapped as drive
 * C:, and checks the returned flag, the messages on screen and the files left behind.
 * run_batch_file is reached through run_command, by writing a .BAT file and then giving its name.
 * Every test has its own directory, machine and console, and the flag is true for a failure, so
 * EXPECT_FALSE(run(...)) means that the command worked.
 */
#include "converter/batch_interpreter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_disk.h"
#include "testing/screen_checks.h"
#include "testing/scripted_machine.h"
#include "testing/temporary_directory.h"

namespace blotbook::converter {
namespace {

class BatchInterpreterTest : public ::testing::Test {
 protected:
  BatchInterpreterTest() { console.clear(); }

  bool run(std::string_view command_line) {
    return run_command(console, machine.files, command_line);
  }

  std::string row(int number) { return testing::row(machine.screen, number); }

  // The order of these three matters: the machine is built from the directory's path and the
  // console from the machine, and they go in reverse order.
  testing::TemporaryDirectory directory;
  testing::ScriptedMachine machine{host::host_disk(), directory.path(), {{'C', directory.path()}}};
  console::Console console{machine};
};

using Names = std::vector<std::string>;

TEST_F(BatchInterpreterTest, RenameItKeepsTheOldFileAsOldAndTheConvertedFileBecomesDat) {
  directory.write("POLICE/ARREST91.DAT", "old");
  directory.write("POLICE/ARREST91.TMP", "new");
  directory.write("RENAMEIT.BAT",
                  "ECHO OFF\r\nRENAME C:\\POLICE\\ARREST91.DAT *.OLD\r\n"
                  "RENAME C:\\POLICE\\ARREST91.TMP *.DAT\r\n");
  EXPECT_FALSE(run("RENAMEIT"));
  EXPECT_FALSE(run("DEL RENAMEIT.BAT"));
  EXPECT_EQ(directory.names(), (Names{"POLICE/ARREST91.DAT", "POLICE/ARREST91.OLD"}));
  EXPECT_EQ(directory.read("POLICE/ARREST91.OLD"), "old");
  EXPECT_EQ(directory.read("POLICE/ARREST91.DAT"), "new");
  EXPECT_EQ(row(1), "ECHO OFF");  // echoed before it takes effect
  EXPECT_EQ(row(2), "");
}

TEST_F(BatchInterpreterTest, DeleteItDeletesTheOldFileAndTheConvertedFileBecomesDat) {
  directory.write("police/arrest91.dat", "old");  // copied from a FAT disk: lower case
  directory.write("police/arrest91.tmp", "new");
  directory.write(
      "DeleteIt.Bat",
      "ECHO OFF\r\nDEL C:\\POLICE\\ARREST91.DAT\r\nRENAME C:\\POLICE\\ARREST91.TMP *.DAT\r\n");
  EXPECT_FALSE(run("deleteit"));
  EXPECT_FALSE(run("del deleteit.bat"));
  // The lookup ignored case, but the new name has the case typed in the batch line, while the
  // directory keeps its own lower case.
  EXPECT_EQ(directory.names(), (Names{"police/ARREST91.DAT"}));
  EXPECT_EQ(directory.read("police/ARREST91.DAT"), "new");
}

TEST_F(BatchInterpreterTest, RenameOntoAnExistingFileLeavesBothAndSaysSo) {
  directory.write("ARREST91.DAT", "old");
  // Differs from the target ARREST91.OLD in case alone, which must still count as a duplicate.
  directory.write("arrest91.old", "older");
  EXPECT_TRUE(run("REN ARREST91.DAT *.OLD"));
  EXPECT_EQ(row(1), "Duplicate file name or file not found");
  EXPECT_EQ(directory.read("ARREST91.DAT"), "old");
  EXPECT_EQ(directory.read("arrest91.old"), "older");
}

TEST_F(BatchInterpreterTest, MissingFilesAndUnknownCommandsGetTheShellsMessages) {
  directory.write("ARREST91.DAT", "old");
  // The DEL line names a missing file, so running it would print a further message; the blank row
  // 4 below shows that the batch stopped at FORMAT.
  directory.write("BAD.BAT", "ECHO OFF\r\nFORMAT C:\r\nDEL ARREST92.DAT\r\n");
  const std::pair<const char*, const char*> cases[] = {
      {"DEL ARREST90.DAT", "File not found"},
      {"DEL *.DAT", "File not found"},  // a typed name is never a wildcard
      {"DEL ARREST?1.DAT", "File not found"},
      {"DEL C:\\NOWHERE\\ARREST91.DAT", "File not found"},
      {"RENAME ARREST90.DAT *.OLD", "Duplicate file name or file not found"},
      {"RENAME *.DAT *.OLD", "Duplicate file name or file not found"},
      {"RENAME ARREST91.DAT", "Invalid number of parameters"},
      {"NOSUCH", "Bad command or file name"},
      {"ARREST91.DAT; rm -rf /", "Bad command or file name"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    // Without this the message of the second case would no longer be on row 1.
    console.clear();
    EXPECT_TRUE(run(line));
    EXPECT_EQ(row(1), message);
  }
  EXPECT_EQ(directory.names(), (Names{"ARREST91.DAT", "BAD.BAT"}));

  console.clear();
  EXPECT_TRUE(run("bad"));
  EXPECT_EQ(row(1), "ECHO OFF");
  EXPECT_EQ(row(2), "Bad command or file name");
  EXPECT_EQ(row(3), "BAD.BAT stopped at line 2: FORMAT C:");
  EXPECT_EQ(row(4), "");
}

}  // namespace
}  // namespace blotbook::converter
