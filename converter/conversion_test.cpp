/*
 * Tests Conversion by itself, without the batch lines that follow it in the program, so the
 * converted records stay in the .TMP file and the old .DAT keeps its name. Most tests work on real
 * files in a temporary directory mapped as C:, while the failing disk is a MemoryDisk that can be
 * told which operation fails. Expected bytes come from converted(), which puts one record through
 * the same field code as the program; the tests therefore check mainly the reading, writing,
 * locking and cleaning up around it.
 */
#include "converter/conversion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "converter/old_record.h"
#include "machine/errors.h"
#include "testing/files_on_host.h"
#include "testing/memory_disk.h"
#include "testing/temporary_directory.h"

namespace blotbook::converter {
namespace {

using records::CaseRecord;
using records::Field;

// An old record with this status and name, every other byte a blank.
std::string old_bytes(char status, std::string_view name) {
  std::string bytes(old_record_size, ' ');
  bytes[0] = status;
  // Replaces as many blanks as the name has characters, so the record keeps its length.
  bytes.replace(19, name.size(), name);
  return bytes;
}

std::string converted(std::string_view old) {
  OldRecord record;
  // Copies a full record without a check, so the caller must pass at least old_record_size bytes.
  std::copy_n(old.data(), old_record_size, record.data());
  records::CaseRecord result = converted_record_template();
  put_old_fields(record, result);
  return std::string(result.bytes.data(), result.bytes.size());
}

class ConversionTest : public ::testing::Test {
 protected:
  // The Conversion is a temporary that goes at the end of the statement, so its files are closed
  // and unlocked before a test reads them.
  std::uintmax_t convert() { return Conversion(files, names).convert(); }

  // The new file has the old file's name, which is allowed: the check for a taken .DAT is skipped
  // when both paths are the same.
  static constexpr ConversionNames names{"C:\\POLICE\\ARREST91.DAT", "C:\\POLICE\\ARREST91.TMP",
                                         "C:\\POLICE\\ARREST91.DAT", "C:\\POLICE\\ARREST91.OLD"};
  testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path(), {{'C', directory.path()}});
};

TEST_F(ConversionTest, ConvertsEachWholeOldRecordIntoTheRecordOfTheSameNumber) {
  const std::string first = old_bytes('Y', "smith john");
  const std::string second = old_bytes('N', "doe jane");
  // With the tail the file has 500 bytes: two records of 235 and 30 bytes over, which are not
  // converted.
  for (const std::string& tail : {std::string(), std::string(30, 'x')}) {
    SCOPED_TRACE(tail.size());
    directory.write("POLICE/ARREST91.DAT", first + second + tail);  // 470 and 500 bytes
    // The second round would be refused if the first round's temporary file were still there. In
    // the first round there is nothing to remove, which is no error.
    std::filesystem::remove(directory.path() / "POLICE/ARREST91.TMP");
    EXPECT_EQ(convert(), 2u);
    EXPECT_EQ(directory.read("POLICE/ARREST91.TMP"), converted(first) + converted(second));
    EXPECT_EQ(directory.read("POLICE/ARREST91.DAT"), first + second + tail);
  }
  // The name moves from offset 19 in the old record to 20 in the new one, and becomes upper case.
  EXPECT_EQ(converted(first).substr(20, 10), "SMITH JOHN");
  EXPECT_EQ(converted(second).substr(20, 8), "DOE JANE");
}

TEST_F(ConversionTest, AConversionThatCannotFinishIsRefusedAndTouchesNothing) {
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      // It may hold the only copy of a year.
      {"POLICE/arrest91.tmp", std::string(5 * records::record_size, 'z'),
       "C:\\POLICE\\ARREST91.TMP already exists"},
      {"NEW/ARREST91.DAT", "current", "C:\\NEW\\ARREST91.DAT already exists"},
      {"POLICE/ARREST91.OLD", "older", "C:\\POLICE\\ARREST91.OLD already exists"},
  };
  std::filesystem::create_directory(directory.path() / "NEW");
  for (const auto& taken : cases) {
    SCOPED_TRACE(taken.name);
    directory.write("POLICE/ARREST91.DAT", old_bytes('Y', "a"));
    directory.write(taken.name, taken.bytes);
    // Here the new file is in another directory than the old one, so that a taken .DAT name is
    // checked at all.
    const ConversionNames moving{names.old_file, "C:\\POLICE\\ARREST91.TMP",
                                 "C:\\NEW\\ARREST91.DAT", names.old_file_kept_as};
    try {
      // Only constructed: each refusal must come before convert() is called.
      Conversion(files, moving);
      ADD_FAILURE() << "not refused";
    } catch (const ConversionRefused& refusal) {
      EXPECT_STREQ(refusal.what(), taken.reason);
    }
    EXPECT_EQ(directory.read(taken.name), taken.bytes);
    EXPECT_EQ(directory.read("POLICE/ARREST91.DAT"), old_bytes('Y', "a"));
    // The old file and the planted one; a temporary file would make three.
    EXPECT_EQ(directory.names().size(), 2u);
    // Each case must meet its own obstacle alone, since the first taken name found decides the
    // message.
    std::filesystem::remove(directory.path() / taken.name);
  }
}

TEST_F(ConversionTest, MissingOldFileIsRefusedAndNothingIsCreated) {
  std::filesystem::create_directory(directory.path() / "POLICE");
  try {
    convert();
    ADD_FAILURE() << "not refused";
  } catch (const ConversionRefused& refusal) {
    EXPECT_STREQ(refusal.what(), "File not found - C:\\POLICE\\ARREST91.DAT");
  }
  EXPECT_TRUE(std::filesystem::is_empty(directory.path() / "POLICE"));
}

TEST_F(ConversionTest, MissingDirectoryStopsBeforeAnythingChanges) {
  std::filesystem::create_directory(directory.path() / "POLICE");
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\POLICE\\ARREST91.DAT", "C:\\NEW\\ARREST91.TMP"},
      {"C:\\OLD\\ARREST91.DAT", "C:\\POLICE\\ARREST91.TMP"},
      {"C:\\POLICE\\ARREST91.DAT", "D:\\ARREST91.TMP"},
  };
  for (const auto& [old_name, temporary_name] : cases) {
    SCOPED_TRACE(temporary_name);
    try {
      // In the first and third cases the old file is missing as well. "Path not found" still comes
      // first, because all the names are resolved before the old file is looked for.
      Conversion(files, {old_name, temporary_name, temporary_name, {}}).convert();
      ADD_FAILURE() << "no fatal error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), machine::path_not_found);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() / "POLICE"));
  }
}

TEST(ConversionFaults, AFailingDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = old_bytes('Y', "a") + old_bytes('Y', "b");
  // A failing write stops convert() among the records, a failing sync after the last one is
  // written; both must remove the temporary file.
  for (const auto operation :
       {testing::MemoryDisk::Operation::write, testing::MemoryDisk::Operation::sync}) {
    testing::MemoryDisk disk;
    disk.add_file("/POLICE/ARREST91.DAT", old);
    const machine::HostFiles files(disk, "/POLICE");
    disk.fail_every(operation, testing::MemoryDisk::Fault::short_write);
    try {
      // Names without a drive or path are taken in the current directory, /POLICE.
      Conversion(files, {"ARREST91.DAT", "ARREST91.TMP", "ARREST91.DAT", {}}).convert();
      ADD_FAILURE() << "no fatal error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), machine::disk_full);
      EXPECT_EQ(error.concerning(), "/POLICE/ARREST91.TMP");
    }
    EXPECT_EQ(disk.file("/POLICE/ARREST91.DAT"), old);
    EXPECT_EQ(disk.names("/POLICE"), std::vector<std::string>{"ARREST91.DAT"});
    // The Conversion was destroyed as the error passed out of the try block, which closed both
    // files.
    EXPECT_EQ(disk.open_handles(), 0);
  }
}

TEST_F(ConversionTest, FilesInUseByAnotherProgramAreLeftAlone) {
  directory.write("POLICE/ARREST91.DAT", old_bytes('Y', "a"));
  std::filesystem::create_directory(directory.path() / "NEW");
  const ConversionNames moving{
      "C:\\POLICE\\ARREST91.DAT", "C:\\NEW\\ARREST91.TMP", "C:\\NEW\\ARREST91.DAT", {}};
  {
    // Held only to the end of this block, so that in the second half the temporary file is the
    // only one in use.
    machine::DiskFile other = files.open(moving.old_file, machine::OpenMode::update);
    ASSERT_TRUE(other.lock());
    EXPECT_THROW(Conversion(files, moving), machine::FileInUse);
    // The old file is locked after the temporary file has been made, so the constructor has to
    // remove that file again when the lock fails.
    EXPECT_FALSE(directory.exists("NEW/ARREST91.TMP"));
  }
  // Another conversion of the year, writing its temporary file now.
  directory.write("NEW/ARREST91.TMP", "partial");
  machine::DiskFile other = files.open(moving.temporary_file, machine::OpenMode::update);
  ASSERT_TRUE(other.lock());
  // A temporary file that is locked means a conversion still running, hence FileInUse; one that
  // can be locked is a leftover and gives ConversionRefused.
  EXPECT_THROW(Conversion(files, moving), machine::FileInUse);
  EXPECT_EQ(directory.read("NEW/ARREST91.TMP"), "partial");
}

TEST_F(ConversionTest, GarbageOldFileConvertsWithoutHarm) {
  std::mt19937 random(1991);
  // One full block of 4096 records, a second of 4, and 17 bytes that make no whole record. The
  // fixed seed gives the same bytes in every run.
  std::string garbage(old_record_size * 4100 + 17, '\0');  // more than one block
  for (char& c : garbage) c = static_cast<char>(random());
  directory.write("POLICE/ARREST91.DAT", garbage);
  EXPECT_EQ(convert(), 4100u);
  const std::string result = directory.read("POLICE/ARREST91.TMP");
  ASSERT_EQ(result.size(), 4100 * records::record_size);
  // Each record converted on its own, as in a fresh record: the block's buffer, reused
  // from record to record and block to block, carries nothing over.
  std::string expected;
  for (std::size_t n = 0; n < 4100; ++n) {
    expected += converted(std::string_view(garbage).substr(n * old_record_size, old_record_size));
  }
  // Compared as a bool, so that a failure does not print both long strings of random bytes.
  EXPECT_TRUE(result == expected);
}

}  // namespace
}  // namespace blotbook::converter
