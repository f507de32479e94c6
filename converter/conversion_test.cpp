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
  bytes.replace(19, name.size(), name);
  return bytes;
}

std::string converted(std::string_view old) {
  OldRecord record;
  std::copy_n(old.data(), old_record_size, record.data());
  records::CaseRecord result;
  convert_record(record, result);
  return std::string(result.bytes.data(), result.bytes.size());
}

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() {
    files.current_directory = directory.path();
    files.drives['C'] = directory.path();
  }

  std::uintmax_t convert() { return Conversion(files, names).convert(); }

  static constexpr ConversionNames names{"C:\\POLICE\\ARREST91.DAT", "C:\\POLICE\\ARREST91.TMP",
                                         "C:\\POLICE\\ARREST91.DAT"};
  testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host();
};

TEST_F(ConversionTest, ConvertsEachWholeOldRecordIntoTheRecordOfTheSameNumber) {
  const std::string first = old_bytes('Y', "smith john");
  const std::string second = old_bytes('N', "doe jane");
  for (const std::string& tail : {std::string(), std::string(30, 'x')}) {
    SCOPED_TRACE(tail.size());
    directory.write("POLICE/ARREST91.DAT", first + second + tail);  // 470 and 500 bytes
    EXPECT_EQ(convert(), 2u);
    EXPECT_EQ(directory.read("POLICE/ARREST91.TMP"), converted(first) + converted(second));
    EXPECT_EQ(directory.read("POLICE/ARREST91.DAT"), first + second + tail);
  }
  EXPECT_EQ(converted(first).substr(20, 10), "SMITH JOHN");
  EXPECT_EQ(converted(second).substr(20, 8), "DOE JANE");
}

TEST_F(ConversionTest, EmptiesATemporaryFileLeftFromAnEarlierAttempt) {
  directory.write("POLICE/ARREST91.DAT", old_bytes('Y', "a"));
  directory.write("POLICE/arrest91.tmp", std::string(5 * records::record_size, 'z'));
  EXPECT_EQ(convert(), 1u);
  EXPECT_EQ(directory.read("POLICE/arrest91.tmp"), converted(old_bytes('Y', "a")));
}

TEST_F(ConversionTest, MissingOldFileIsCreatedEmptyAndGivesAnEmptyTemporaryFile) {
  std::filesystem::create_directory(directory.path() / "POLICE");
  EXPECT_EQ(convert(), 0u);
  EXPECT_TRUE(directory.exists("POLICE/ARREST91.DAT"));
  EXPECT_TRUE(directory.exists("POLICE/ARREST91.TMP"));
  EXPECT_EQ(directory.read("POLICE/ARREST91.TMP"), "");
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
      Conversion(files, {old_name, temporary_name, temporary_name}).convert();
      ADD_FAILURE() << "no fatal error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), machine::path_not_found);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() / "POLICE"));
  }
}

TEST(ConversionFaults, AFailingDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = old_bytes('Y', "a") + old_bytes('Y', "b");
  for (const auto operation :
       {testing::MemoryDisk::Operation::write, testing::MemoryDisk::Operation::sync}) {
    testing::MemoryDisk disk;
    disk.add_file("/POLICE/ARREST91.DAT", old);
    machine::HostFiles files = testing::files_on_host();
    files.disk = &disk;
    files.current_directory = "/POLICE";
    disk.fail_every(operation, testing::MemoryDisk::Fault::short_write);
    try {
      Conversion(files, {"ARREST91.DAT", "ARREST91.TMP", "ARREST91.DAT"}).convert();
      ADD_FAILURE() << "no fatal error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), machine::disk_full);
      EXPECT_EQ(error.concerning(), "/POLICE/ARREST91.TMP");
    }
    EXPECT_EQ(disk.file("/POLICE/ARREST91.DAT"), old);
    EXPECT_EQ(disk.names("/POLICE"), std::vector<std::string>{"ARREST91.DAT"});
    EXPECT_EQ(disk.open_handles(), 0);
  }
}

TEST_F(ConversionTest, FilesInUseByAnotherProgramAreLeftAlone) {
  directory.write("POLICE/ARREST91.DAT", old_bytes('Y', "a"));
  directory.write("NEW/ARREST91.DAT", "");
  directory.write("NEW/ARREST91.TMP", "partial");
  for (const char* held :
       {"C:\\POLICE\\ARREST91.DAT", "C:\\NEW\\ARREST91.TMP", "C:\\NEW\\ARREST91.DAT"}) {
    SCOPED_TRACE(held);
    machine::DiskFile other = files.open(held, machine::OpenMode::update);
    ASSERT_TRUE(other.lock());
    EXPECT_THROW(Conversion(files, {"C:\\POLICE\\ARREST91.DAT", "C:\\NEW\\ARREST91.TMP",
                                    "C:\\NEW\\ARREST91.DAT"}),
                 machine::FileInUse);
    EXPECT_EQ(directory.read("NEW/ARREST91.TMP"), "partial");
  }
}

TEST_F(ConversionTest, GarbageOldFileConvertsWithoutHarm) {
  std::mt19937 random(1991);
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
  EXPECT_TRUE(result == expected);
}

}  // namespace
}  // namespace blotbook::converter
