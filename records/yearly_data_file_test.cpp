#include "records/yearly_data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "machine/errors.h"
#include "testing/as_ordinary_user.h"
#include "testing/case_builder.h"
#include "testing/files_on_host.h"
#include "testing/memory_disk.h"
#include "testing/temporary_directory.h"

namespace blotbook::records {
namespace {

namespace fs = std::filesystem;

using testing::filled_case;

// `count` whole records, the statuses taken from `statuses` where given.
std::string records(int count, std::string_view statuses = "") {
  // Records are numbered from 1 but statuses are indexed from 0, so "YYYYN " makes record 5 the
  // deleted one. Numbers past the end of the string get 'Y'.
  std::vector<CaseRecord> cases;
  for (int number = 1; number <= count; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    cases.push_back(filled_case(number, index < statuses.size() ? statuses[index] : 'Y'));
  }
  return testing::year_file_bytes(cases);
}

// ADD_FAILURE records the failure without throwing, so a missing error is reported and the test
// goes on. An exception that is not a FatalError passes through to the test framework, which fails
// the test.
void expect_fatal(const auto& action, const char* message) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const machine::FatalError& error) {
    EXPECT_STREQ(error.what(), message);
  }
}

class YearlyDataFileTest : public ::testing::Test {
 protected:
  blotbook::testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
};

// The data path is joined as it stands, with no separator added: "A:" gives "A:ARREST91.DAT". A
// one-character year is used whole.
TEST(YearlyFileName, JoinsDataPathArrestLastTwoCharactersOfTheYearAndDat) {
  const struct {
    const char *data_path, *year, *name;
  } cases[] = {
      {"", "1980", "ARREST80.DAT"},
      {"", "2000", "ARREST00.DAT"},
      {"C:\\CASES\\", "1991", "C:\\CASES\\ARREST91.DAT"},
      {"A:", "91", "A:ARREST91.DAT"},
      {"", "2", "ARREST2.DAT"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(yearly_file_name(test.data_path, test.year), test.name) << test.year;
  }
}

TEST_F(YearlyDataFileTest, OpeningCreatesTheFileUnderItsMappedDrive) {
  const fs::path drive = directory.path() / "drive-c";
  fs::create_directories(drive / "CASES");
  YearlyDataFile file(testing::files_on_host(directory.path(), {{'C', drive}}),
                      yearly_file_name("C:\\CASES\\", "1991"));
  EXPECT_EQ(file.path(), drive / "CASES" / "ARREST91.DAT");
  EXPECT_TRUE(fs::exists(drive / "CASES" / "ARREST91.DAT"));
}

TEST_F(YearlyDataFileTest, ExistingFileIsFoundWhateverTheCaseOfItsName) {
  directory.write("arrest91.dat", records(3));
  YearlyDataFile file(files, "ARREST91.DAT");
  EXPECT_EQ(file.record_count(), 3);
  // No second file was created beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

TEST_F(YearlyDataFileTest, MissingDirectoryOrUnmappedDriveIsPathNotFound) {
  // The first name fails on its directory, the second on a drive letter that has no entry in the
  // drives map; both must end in the same message.
  expect_fatal([&] { YearlyDataFile file(files, "NOSUCH\\ARREST91.DAT"); },
               machine::path_not_found);
  expect_fatal([&] { YearlyDataFile file(files, "Q:\\ARREST91.DAT"); }, machine::path_not_found);
}

TEST_F(YearlyDataFileTest, OpeningForReadingOnlyNeedsAnExistingFile) {
  // A directory under the data file's name must be refused like a missing file, since its kind is
  // neither a file nor a special entry.
  fs::create_directory(directory.path() / "ARREST92.DAT");
  expect_fatal(
      [&] { YearlyDataFile file(files, "ARREST91.DAT", YearlyDataFile::Access::read_only); },
      machine::file_not_found);
  // Opening for reading must not create the file as a side effect, unlike the default access.
  EXPECT_FALSE(directory.exists("ARREST91.DAT"));
  expect_fatal(
      [&] { YearlyDataFile file(files, "ARREST92.DAT", YearlyDataFile::Access::read_only); },
      machine::file_not_found);
  expect_fatal(
      [&] {
        YearlyDataFile file(files, "NOSUCH\\ARREST91.DAT", YearlyDataFile::Access::read_only);
      },
      machine::path_not_found);

  // The four extra bytes show the two counts apart: record_count() drops the partial tail, while
  // byte_count() includes it, 2 * 339 + 4 = 682. Owner-read permission is enough because this
  // access never asks to write.
  directory.write("arrest90.dat", records(2) + "PART");
  fs::permissions(directory.path() / "arrest90.dat", fs::perms::owner_read);
  const YearlyDataFile file(files, "ARREST90.DAT", YearlyDataFile::Access::read_only);
  EXPECT_EQ(file.record_count(), 2);
  EXPECT_EQ(file.byte_count(), static_cast<std::int64_t>(2 * record_size + 4));
}

TEST_F(YearlyDataFileTest, NewOrEmptyFileHoldsNoRecords) {
  directory.write("ARREST90.DAT", "");
  for (const char* name : {"ARREST91.DAT", "ARREST90.DAT"}) {
    SCOPED_TRACE(name);
    YearlyDataFile file(files, name);
    EXPECT_EQ(file.record_count(), 0);
  }
}

TEST_F(YearlyDataFileTest, ThirteenthRecordIsWrittenAtOffset4068WithItsNumberField) {
  directory.write("ARREST91.DAT", records(12));
  YearlyDataFile file(files, "ARREST91.DAT");
  ASSERT_EQ(file.record_count(), 12);
  CaseRecord record = filled_case(13);
  record.set_field(Field::state, "TEXAS");
  file.write(13, record);
  EXPECT_EQ(file.record_count(), 13);

  const std::string bytes = directory.read("ARREST91.DAT");
  ASSERT_EQ(bytes.size(), 13 * record_size);
  EXPECT_EQ(bytes.substr(4068, 5), std::string("Y\x0D\x00\x20\x20", 5));
  EXPECT_EQ(bytes.substr(4068 + 159, 2), "TE");
  EXPECT_EQ(bytes.substr(0, 12 * record_size), records(12));

  CaseRecord read_back;
  file.read(13, read_back);
  EXPECT_EQ(read_back, record);
}

TEST(CaseRecordFields, LongValuesAreCutToTheirFieldAndShortOnesPadded) {
  CaseRecord record;
  record.set_field(Field::state, "TEXAS");
  // The street address field is 40 characters wide, so the five B's must fall away and not spill
  // into the next field. The zip is never set here and still reads as blanks.
  record.set_field(Field::street_address, std::string(40, 'A') + "BBBBB");
  record.set_field(Field::city, "AUSTIN");
  EXPECT_EQ(record.field(Field::state), "TE");
  EXPECT_EQ(record.field(Field::street_address), std::string(40, 'A'));
  EXPECT_EQ(record.field(Field::city), "AUSTIN" + std::string(34, ' '));
  EXPECT_EQ(record.field(Field::zip), std::string(10, ' '));
}

TEST_F(YearlyDataFileTest, DeletedRecordsAreStillCounted) {
  directory.write("ARREST91.DAT", records(10, "YNYNYYYNYY"));
  YearlyDataFile file(files, "ARREST91.DAT");
  EXPECT_EQ(file.record_count(), 10);
}

TEST_F(YearlyDataFileTest, OnlyStatusNMarksARecordDeleted) {
  // Record 5 is deleted; record 6 has a blank status, which counts as active.
  directory.write("ARREST91.DAT", records(6, "YYYYN "));
  const YearlyDataFile file(files, "ARREST91.DAT");
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE(number);
    CaseRecord record;
    file.read(number, record);
    EXPECT_EQ(record.deleted(), number == 5);
    EXPECT_EQ(record.field(Field::case_number), filled_case(number).field(Field::case_number));
  }
}

TEST_F(YearlyDataFileTest, PartialTailIsNotARecordAndTheNextWriteOverwritesIt) {
  for (const std::size_t tail : {std::size_t{100}, std::size_t{300}}) {
    SCOPED_TRACE(tail);
    directory.write("ARREST91.DAT", records(6) + std::string(tail, 'Z'));
    YearlyDataFile file(files, "ARREST91.DAT");
    EXPECT_EQ(file.record_count(), 6);
    CaseRecord record;
    EXPECT_THROW(file.read(7, record), machine::FatalError);
    ASSERT_EQ(file.record_count(), 6);
    file.write(7, filled_case(7));
    EXPECT_EQ(directory.read("ARREST91.DAT"), records(7));
  }
}

TEST_F(YearlyDataFileTest, WritesRefuseNumbersOutsideTheFile) {
  directory.write("ARREST91.DAT", records(2));
  YearlyDataFile file(files, "ARREST91.DAT");
  // With two records, 3 is the next number that may be added. Writing 4 would leave a hole where
  // record 3 belongs, so it is refused before any byte is written.
  for (const int number : {0, -1, 4}) {
    SCOPED_TRACE(number);
    expect_fatal([&] { file.write(number, filled_case(number)); }, machine::bad_record_number);
  }
  EXPECT_EQ(directory.read("ARREST91.DAT"), records(2));
}

TEST_F(YearlyDataFileTest, FileOfTheMostRecordsIsFullAndRefusesOneMore) {
  for (const int count : {most_records - 1, most_records, most_records + 5}) {
    SCOPED_TRACE(count);
    directory.write("ARREST91.DAT", "");
    fs::resize_file(directory.path() / "ARREST91.DAT",
                    static_cast<std::uintmax_t>(count) * record_size);
    YearlyDataFile file(files, "ARREST91.DAT");
    EXPECT_EQ(file.record_count(), std::min(count, most_records));
    EXPECT_EQ(file.full(), count >= most_records);
    if (count < most_records) continue;
    CaseRecord record;
    file.read(most_records, record);
    // A record of zero bytes has a status other than "N": an active case.
    EXPECT_FALSE(record.deleted());
    expect_fatal([&] { file.write(file.record_count() + 1, filled_case(1)); },
                 machine::bad_record_number);
    EXPECT_EQ(fs::file_size(file.path()), static_cast<std::uintmax_t>(count) * record_size);
  }
}

TEST_F(YearlyDataFileTest, GarbageBytesAreReadAsRecordsWithoutHarm) {
  std::string garbage;
  // 1000 bytes hold two whole records (678 bytes) and a tail of 322. The first byte works out as
  // 7, which is not 'N', so record 1 reads as active.
  for (int i = 0; i < 1000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  garbage[record_size] = 'N';  // record 2 reads as deleted
  directory.write("ARREST91.DAT", garbage);
  YearlyDataFile file(files, "ARREST91.DAT");
  EXPECT_EQ(file.record_count(), 2);
  CaseRecord record;
  file.read(1, record);
  EXPECT_FALSE(record.deleted());
  EXPECT_EQ(std::string(record.bytes.data(), record_size), garbage.substr(0, record_size));
  file.read(2, record);
  EXPECT_TRUE(record.deleted());
  // Record 3 runs from offset 678 to 1017, so it covers the tail and lengthens the file.
  file.write(3, filled_case(3));
  EXPECT_EQ(directory.read("ARREST91.DAT").substr(0, 2 * record_size),
            garbage.substr(0, 2 * record_size));
  EXPECT_EQ(file.record_count(), 3);
}

// The year's file on a disk in memory, which can fail any operation.
class YearlyDataFileOnMemoryDisk : public ::testing::Test {
 protected:
  YearlyDataFileOnMemoryDisk() { disk.add_directory("/CASES"); }

  testing::MemoryDisk disk;
  machine::HostFiles files{disk, "/CASES"};
};

TEST_F(YearlyDataFileOnMemoryDisk, FailedWriteStopsAndLeavesTheFileOnARecordBoundary) {
  using Fault = testing::MemoryDisk::Fault;
  const std::pair<Fault, const char*> cases[] = {{Fault::short_write, machine::disk_full},
                                                 {Fault::no_room, machine::disk_full},
                                                 {Fault::io_error, machine::device_io_error}};
  for (const auto& [fault, message] : cases) {
    SCOPED_TRACE(message);
    disk.add_file("/CASES/ARREST91.DAT", records(2));
    YearlyDataFile file(files, "ARREST91.DAT");
    // The fault is set after the open and covers writes only, so the file opens normally and the
    // truncation that follows the failed write can still succeed.
    disk.fail_every(testing::MemoryDisk::Operation::write, fault);
    try {
      file.write(3, filled_case(3));
      ADD_FAILURE() << "no fatal error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), message);
      EXPECT_EQ(error.concerning(), "/CASES/ARREST91.DAT");
    }
    disk.stop_failing();
    // Record 3 would have been new, so the file is cut back to its offset, 678, which is just the
    // two records it began with.
    EXPECT_EQ(disk.file("/CASES/ARREST91.DAT"), records(2));
  }
}

TEST_F(YearlyDataFileOnMemoryDisk, EachWriteIsSyncedAndANewFilesDirectoryToo) {
  {
    // The inner scope closes the file and frees its lock, so that the same name can be opened
    // again below.
    YearlyDataFile file(files, "ARREST91.DAT");
    file.write(1, filled_case(1));
    file.write(1, filled_case(1, 'N'));
  }
  // Creation syncs the directory once, before any record is written; then each write syncs the
  // file, whether it adds record 1 or overwrites it.
  EXPECT_EQ(disk.syncs,
            (std::vector<std::string>{"sync directory /CASES", "sync /CASES/ARREST91.DAT",
                                      "sync /CASES/ARREST91.DAT"}));
  disk.syncs.clear();
  YearlyDataFile file(files, "ARREST91.DAT");  // there now: its directory is left alone
  file.write(2, filled_case(2));
  EXPECT_EQ(disk.syncs, std::vector<std::string>{"sync /CASES/ARREST91.DAT"});
}

TEST_F(YearlyDataFileOnMemoryDisk, ASecondOpenOfTheYearFindsItInUseUntilTheFirstCloses) {
  // The optional lets the test choose when the first file closes. The second open spells the name
  // in lower case, so the lock must hold for the file and not for one spelling.
  std::optional<YearlyDataFile> first(std::in_place, files, "ARREST91.DAT");
  EXPECT_THROW(YearlyDataFile(files, "arrest91.dat"), machine::FileInUse);
  first.reset();
  EXPECT_NO_THROW(YearlyDataFile(files, "ARREST91.DAT"));
}

// Both opens happen in one process, so the host's lock must keep apart two opens as well as two
// programs.
TEST_F(YearlyDataFileTest, TwoOpensOfOneHostFileAreOneWriterAtATime) {
  std::optional<YearlyDataFile> first(std::in_place, files, "ARREST91.DAT");
  EXPECT_THROW(YearlyDataFile(files, "ARREST91.DAT"), machine::FileInUse);
  first.reset();
  EXPECT_NO_THROW(YearlyDataFile(files, "ARREST91.DAT"));
}

TEST_F(YearlyDataFileTest, ANewFileIsPrivateAndAnExistingOneKeepsItsMode) {
  { YearlyDataFile file(files, "ARREST91.DAT"); }
  EXPECT_EQ(fs::status(directory.path() / "ARREST91.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  directory.write("ARREST92.DAT", "");
  fs::permissions(directory.path() / "ARREST92.DAT", fs::perms(0640));
  { YearlyDataFile file(files, "ARREST92.DAT"); }
  EXPECT_EQ(fs::status(directory.path() / "ARREST92.DAT").permissions(), fs::perms(0640));
}

TEST_F(YearlyDataFileTest, AReadOnlyFileOrDirectoryIsPermissionDenied) {
  testing::as_ordinary_user(directory.path(), [&] {
    directory.write("ARREST91.DAT", records(1));
    fs::permissions(directory.path() / "ARREST91.DAT", fs::perms(0444));
    expect_fatal([&] { YearlyDataFile file(files, "ARREST91.DAT"); }, machine::permission_denied);
    fs::permissions(directory.path(), fs::perms(0555));
    expect_fatal([&] { YearlyDataFile file(files, "ARREST92.DAT"); }, machine::permission_denied);
    fs::permissions(directory.path(), fs::perms(0755));
  });
}

}  // namespace
}  // namespace blotbook::records
