#include "export/blotexport_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/files_on_host.h"
#include "testing/loopback_listener.h"
#include "testing/sqlite_files.h"
#include "testing/temporary_directory.h"

namespace blotbook::exporter {
namespace {

namespace fs = std::filesystem;
using blotbook::testing::filled_case;
using blotbook::testing::sqlite_execute;
using blotbook::testing::sqlite_rows;
using blotbook::testing::year_file_bytes;

std::string csv_of_case(int year, int entry, const char* status = "active") {
  const std::string number = std::to_string(entry);
  return std::to_string(year) + "," + number + "," + status + ",C-" + number + ",DEFENDANT " +
         number + ",01.02.61,MALE,WHITE," + number +
         " MAIN STREET,SPRINGFIELD,TX,75001-1234,THEFT,03.15.91,REMARK " + number +
         ",,PENDING TRIAL," + (year == 1991 ? "1961-01-02,1991-03-15" : "1961-01-02,") + "\r\n";
}

const std::string header =
    "year,entry,status,case_number,name,date_of_birth,sex,race,street,city,state,zip,offense,"
    "arrest_date,remarks_1,remarks_2,adjudication,date_of_birth_iso,arrest_date_iso\r\n";

class BlotexportTest : public ::testing::Test {
 protected:
  BlotexportTest() {
    // Entry 2 is deleted.
    directory.write("ARREST91.DAT",
                    year_file_bytes({filled_case(1), filled_case(2, 'N'), filled_case(3)}));
  }

  int run(std::vector<std::string> arguments) { return run_on(files, std::move(arguments)); }
  // Runs on these DOS names rather than the directory's.
  int run_on(const machine::HostFiles& names, std::vector<std::string> arguments) {
    output.str("");
    errors.str("");
    return run_blotexport(arguments, names, output, errors, false);
  }

  std::string path(const char* name) const { return (directory.path() / name).string(); }

  blotbook::testing::TemporaryDirectory directory;
  const machine::HostFiles files = testing::files_on_host(directory.path());
  std::ostringstream output;
  std::ostringstream errors;
};

TEST_F(BlotexportTest, CsvGoesToStandardOutputWithoutTheDeletedCasesUnlessAsked) {
  ASSERT_EQ(run({"ARREST91.DAT"}), exported) << errors.str();
  EXPECT_EQ(output.str(), header + csv_of_case(1991, 1) + csv_of_case(1991, 3));
  EXPECT_EQ(errors.str(), "");

  ASSERT_EQ(run({"--deleted", "ARREST91.DAT"}), exported) << errors.str();
  EXPECT_EQ(output.str(),
            header + csv_of_case(1991, 1) + csv_of_case(1991, 2, "deleted") + csv_of_case(1991, 3));
}

TEST_F(BlotexportTest, DosNamesUnderAMappedDriveAreFoundWhateverTheirCase) {
  directory.write("drive/cases/arrest05.dat", year_file_bytes({filled_case(1)}));
  const machine::HostFiles with_drive_c =
      testing::files_on_host(directory.path(), {{'C', directory.path() / "drive"}});
  ASSERT_EQ(run_on(with_drive_c, {"C:\\CASES\\ARREST05.DAT", path("ARREST91.DAT")}), exported)
      << errors.str();
  // A date of birth in 61 is 1961 in 2005 too; an arrest in 91 was 1991, before the file's
  // year, which is no valid arrest date for it but still a valid date.
  EXPECT_EQ(output.str(),
            header +
                csv_of_case(2005, 1).replace(csv_of_case(2005, 1).size() - 2, 0, "1991-03-15") +
                csv_of_case(1991, 1) + csv_of_case(1991, 3));
}

TEST_F(BlotexportTest, JsonLinesCarryTheSameKeysOneCasePerLine) {
  ASSERT_EQ(run({"--format", "jsonl", "--deleted", "ARREST91.DAT"}), exported) << errors.str();
  std::istringstream lines(output.str());
  std::vector<nlohmann::ordered_json> objects;
  for (std::string line; std::getline(lines, line);) {
    objects.push_back(nlohmann::ordered_json::parse(line));
  }
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[1]["entry"], 2);
  EXPECT_EQ(objects[1]["status"], "deleted");
  EXPECT_EQ(objects[2]["name"], "DEFENDANT 3");
  EXPECT_EQ(objects[2]["remarks_2"], "");
  EXPECT_EQ(objects[2]["arrest_date_iso"], "1991-03-15");
}

TEST_F(BlotexportTest, AFileOutputAppearsOnlyWholeAndPrivateAndAReplacedOneKeepsItsMode) {
  ASSERT_EQ(run({"--output", path("cases.csv"), "ARREST91.DAT"}), exported) << errors.str();
  EXPECT_EQ(output.str(), "");
  EXPECT_EQ(directory.read("cases.csv"), header + csv_of_case(1991, 1) + csv_of_case(1991, 3));
  EXPECT_EQ(fs::status(path("cases.csv")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::permissions(path("cases.csv"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(run({"--output", path("cases.csv"), "--deleted", "ARREST91.DAT"}), exported);
  EXPECT_EQ(directory.read("cases.csv").size(),
            (header + csv_of_case(1991, 1) + csv_of_case(1991, 2, "deleted") + csv_of_case(1991, 3))
                .size());
  EXPECT_EQ(fs::status(path("cases.csv")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(BlotexportTest, ALinkKeepsNamingTheReplacedFileABrokenOneGoesAndAPipeIsWrittenAsItIs) {
  directory.write("kept/cases.csv", "OLD");
  fs::create_symlink(path("kept/cases.csv"), path("link.csv"));
  ASSERT_EQ(run({"--output", path("link.csv"), "ARREST91.DAT"}), exported) << errors.str();
  EXPECT_TRUE(fs::is_symlink(path("link.csv")));
  EXPECT_EQ(directory.read("kept/cases.csv"), header + csv_of_case(1991, 1) + csv_of_case(1991, 3));

  fs::create_symlink(path("loop.csv"), path("loop.csv"));
  ASSERT_EQ(run({"--output", path("loop.csv"), "ARREST91.DAT"}), exported) << errors.str();
  EXPECT_EQ(fs::symlink_status(path("loop.csv")).type(), fs::file_type::regular);

  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  std::string piped;
  std::thread reader([&] { piped = directory.read("pipe"); });
  EXPECT_EQ(run({"--output", path("pipe"), "ARREST91.DAT"}), exported) << errors.str();
  reader.join();
  EXPECT_EQ(piped, header + csv_of_case(1991, 1) + csv_of_case(1991, 3));
  EXPECT_EQ(fs::status(path("pipe")).type(), fs::file_type::fifo);
}

TEST_F(BlotexportTest, AMissingYearFileIsNamedAndNothingIsWritten) {
  directory.write("cases.csv", "OLD");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"ARREST92.DAT", "ARREST92.DAT: File not found"},
      {"NOSUCH/ARREST92.DAT", "NOSUCH/ARREST92.DAT: Path not found"},
      {"Q:ARREST92.DAT", "Q:ARREST92.DAT: Path not found"},
      {"\x1b]0;OWNED\x07\xc2\x9b/ARREST92.DAT",
       "\\e]0;OWNED\\x07\\xc2\\x9b/ARREST92.DAT: Path not found"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(run({"--output", path("cases.csv"), "ARREST91.DAT", test.name}), failed);
    EXPECT_EQ(errors.str(), std::string("blotexport: ") + test.message + "\n");
  }
  EXPECT_EQ(directory.read("cases.csv"), "OLD");
  EXPECT_FALSE(directory.exists("ARREST92.DAT"));
  // Nothing is left beside the output.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 2);
}

TEST_F(BlotexportTest, AYearThatAnotherProgramHasOpenIsInUse) {
  const records::YearlyDataFile changing(files, "ARREST91.DAT");
  EXPECT_EQ(run({"ARREST91.DAT"}), failed);
  EXPECT_EQ(errors.str(), "blotexport: ARREST91.DAT: in use by another program; try again later\n");
  EXPECT_EQ(output.str(), "");
}

TEST_F(BlotexportTest, AnOutputThatCannotBeWrittenIsNamed) {
  fs::create_directory(path("cases"));
  for (const auto& [output, message] :
       {std::pair{path("nosuch/cases.csv"), "No such file or directory"},
        {path("cases"), "Is a directory"}}) {
    EXPECT_EQ(run({"--output", output, "ARREST91.DAT"}), failed);
    EXPECT_EQ(errors.str(), "blotexport: " + output + ": " + message + "\n");
  }
}

TEST_F(BlotexportTest, APartialTailAndOddStatusBytesAreExportedWithOneWarningEach) {
  directory.write("ARREST91.DAT", year_file_bytes({filled_case(1, 'X'), filled_case(2),
                                                   filled_case(3, ' '), filled_case(4, 'N')}) +
                                      "Y  PART");
  ASSERT_EQ(run({"ARREST91.DAT"}), exported);
  EXPECT_EQ(output.str(),
            header + csv_of_case(1991, 1, "X") + csv_of_case(1991, 2) + csv_of_case(1991, 3, " "));
  EXPECT_EQ(errors.str(),
            "blotexport: warning: ARREST91.DAT: the last 7 bytes are not a whole record and are "
            "not exported\n"
            "blotexport: warning: ARREST91.DAT: 2 records have a status byte other than Y or N "
            "(the first is entry 1); exported with that byte as the status\n");
}

TEST_F(BlotexportTest, BadArgumentsEndWithStatus2BeforeAnythingIsRead) {
  directory.write("old/arrest91.dat", year_file_bytes({filled_case(1)}));
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--format", "xml", "ARREST91.DAT"},
       "unknown format xml (csv, jsonl, sqlite or postgresql)"},
      {{"CASES.DAT"}, "CASES.DAT: a year file is named ARRESTyy.DAT"},
      {{"ARREST91.DAT", "old/arrest91.dat"},
       "ARREST91.DAT and old/arrest91.dat are both of the year 1991"},
      {{"--output", path("ARREST91.DAT"), "ARREST91.DAT"},
       "the output " + path("ARREST91.DAT") + " is the year file ARREST91.DAT"},
      {{"--format", "sqlite", "--output", path("old/arrest91.dat"), "OLD/ARREST91.DAT"},
       "the output " + path("old/arrest91.dat") + " is the year file OLD/ARREST91.DAT"},
  };
  const std::string year_file = directory.read("ARREST91.DAT");
  for (const auto& test : cases) {
    EXPECT_EQ(run(test.arguments), bad_arguments) << test.message;
    EXPECT_EQ(errors.str(),
              "blotexport: " + test.message + "\nTry 'blotexport --help' for more information.\n");
    EXPECT_EQ(output.str(), "");
  }
  EXPECT_EQ(directory.read("ARREST91.DAT"), year_file);
}

TEST_F(BlotexportTest, ASqliteExportThatFailsHalfWayLeavesTheDatabaseAsItWas) {
  const std::string database = path("cases.db");
  ASSERT_EQ(run({"--format", "sqlite", "--output", database, "ARREST91.DAT"}), exported)
      << errors.str();
  EXPECT_EQ(fs::status(database).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  sqlite_execute(database,
                 "CREATE TRIGGER refuse BEFORE INSERT ON cases WHEN NEW.entry = 4 "
                 "BEGIN SELECT RAISE(ABORT, 'entry 4 refused'); END");
  directory.write("ARREST91.DAT", year_file_bytes({filled_case(1), filled_case(2), filled_case(3),
                                                   filled_case(4), filled_case(5)}));

  EXPECT_EQ(run({"--format", "sqlite", "--output", database, "ARREST91.DAT"}), failed);
  EXPECT_EQ(errors.str(), "blotexport: " + database + ": entry 4 refused\n");
  EXPECT_EQ(
      sqlite_rows(database, "SELECT entry, status, date_of_birth_iso FROM cases ORDER BY entry"),
      (std::vector<std::string>{"1|active|1961-01-02", "3|active|1961-01-02"}));
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"ARREST91.DAT", "cases.db"}));
}

TEST_F(BlotexportTest, AFileThatIsNoDatabaseIsRefusedInSqlitesOwnWords) {
  directory.write("cases.db", "not a database, but long enough to have a header of one");
  EXPECT_EQ(run({"--format", "sqlite", "--output", path("cases.db"), "ARREST91.DAT"}), failed);
  EXPECT_EQ(errors.str(), "blotexport: " + path("cases.db") + ": file is not a database\n");
}

TEST_F(BlotexportTest, ARefusedPostgresqlConnectionEndsWithLibpqsOwnWords) {
  const std::string uri = "postgresql:///cases?host=" + path("no-server-here");
  EXPECT_EQ(run({"--format", "postgresql", "--output", uri, "ARREST91.DAT"}), failed);
  EXPECT_TRUE(errors.str().starts_with("blotexport: PostgreSQL: connection to server on socket"))
      << errors.str();
  EXPECT_NE(errors.str().find("no-server-here"), std::string::npos) << errors.str();
}

TEST_F(BlotexportTest, APasswordInTheUriIsNeverShown) {
  const struct {
    std::string uri;
    std::string message;
  } cases[] = {
      {"postgresql://user:s3cret%zzPW@localhost/db",
       "the database URI cannot be read (it is not shown: it may hold a password)"},
      {"postgresql://user:s3cret@[::1/db",
       "the database URI cannot be read (it is not shown: it may hold a password)"},
      {"postgresql://user:s3cret@127.0.0.1:1/db?connect_timeout=2",
       "PostgreSQL: connection to server at \"127.0.0.1\", port 1 failed"},
      {"postgresql://user:s3%63ret@/db?host=" + path("s3cret") + "&password=s3cret",
       "PostgreSQL: connection to server on socket \"" + path("***") + "/.s.PGSQL.5432\" failed"},
      // libpq decodes the option's name as well.
      {"postgresql://user@/db?host=" + path("s3cret") + "&%70ass%77ord=s3cret",
       "PostgreSQL: connection to server on socket \"" + path("***") + "/.s.PGSQL.5432\" failed"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(run({"--format", "postgresql", "--output", test.uri, "ARREST91.DAT"}), failed);
    EXPECT_TRUE(errors.str().starts_with("blotexport: " + test.message)) << errors.str();
    EXPECT_EQ((output.str() + errors.str()).find("s3cret"), std::string::npos) << errors.str();
  }
  // A database URI is no file to write CSV to.
  EXPECT_EQ(run({"--output", "postgresql://user:s3cret@localhost/db", "ARREST91.DAT"}),
            bad_arguments);
  EXPECT_TRUE(errors.str().starts_with("blotexport: --output names a database")) << errors.str();
  EXPECT_EQ((output.str() + errors.str()).find("s3cret"), std::string::npos) << errors.str();
}

TEST_F(BlotexportTest, AServerThatAcceptsAndNeverAnswersEndsTheExportWithinTheTimeout) {
  const testing::LoopbackListener listener;
  const std::string uri =
      "postgresql://u@127.0.0.1:" + std::to_string(listener.port()) + "/db?connect_timeout=2";

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(run({"--format", "postgresql", "--output", uri, "ARREST91.DAT"}), failed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(errors.str().starts_with("blotexport: PostgreSQL: ")) << errors.str();
}

}  // namespace
}  // namespace blotbook::exporter
