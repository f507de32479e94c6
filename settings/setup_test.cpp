#include "settings/setup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "machine/errors.h"
#include "settings/settings_writer.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace blotbook::settings {
namespace {

struct ItemCase {
  std::string_view typed;
  std::string_view written;  // "" when refused
};

TEST(SettingsItem, WrittenSoTheReaderGivesItBackOrRefused) {
  const ItemCase cases[] = {
      {"SMITH", "SMITH"},
      {"SMITH, JR", "\"SMITH, JR\""},
      {" JOHN", "\" JOHN\""},
      {"JOHN ", "\"JOHN \""},
      {"", ""},
      {"O\"BRIEN", "O\"BRIEN"},
      {"\"JOHN\"", ""},
      {"O\"BRIEN, JR", ""},
      {"TAB\tHERE", ""},
  };
  for (const ItemCase& test : cases) {
    SCOPED_TRACE(test.typed);
    const auto item = settings_item(test.typed);
    const bool refused = test.written.empty() && !test.typed.empty();
    ASSERT_EQ(std::holds_alternative<ItemRefusal>(item), refused);
    if (refused) continue;
    EXPECT_EQ(std::get<std::string>(item), test.written);
    Settings settings;
    settings.owner_second_part = test.typed;
    settings.data_path = test.typed;
    const Settings read = parse_settings(settings_file_text(settings));
    EXPECT_EQ(read.owner_second_part, test.typed);
    EXPECT_EQ(read.data_path, test.typed);
  }
}

struct SetupRun {
  int run(std::string answers, const DatabaseTrial& try_database = {}) {
    std::istringstream in(std::move(answers));
    return run_setup(in, out, files, "12-23-2026", try_database);
  }

  testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  std::ostringstream out;
};

TEST(Setup, WritesSixItemsWithCrLfThatTheProgramReads) {
  SetupRun setup;
  setup.directory.write("CASES/keep", "");
  EXPECT_EQ(setup.run("\nSmith, Jr\nJohn\nCASES\n\n"), 0) << setup.out.str();
  EXPECT_EQ(setup.directory.read("BLOTBOOK.DEF"),
            "1\r\n0\r\n\"Smith, Jr\"\r\nJohn\r\nCASES/\r\n12-23-2026\r\n");
  const Settings settings = read_settings(setup.files);
  EXPECT_EQ(settings.owner_name(), "John Smith, Jr");
  EXPECT_EQ(setup.out.str().substr(setup.out.str().rfind("Written: ")),
            "Written: " + (setup.directory.path() / "BLOTBOOK.DEF").string() +
                ". Start blotbook in that directory.\n");
}

TEST(Setup, RefusedAnswersGetTheirReasonAndTheQuestionAgain) {
  SetupRun setup;
  EXPECT_EQ(setup.run("x\n0\n\"SMITH\"\nSMITH\nJOHN\nNOWHERE\n\n03-15-1991\n"), 0);
  EXPECT_EQ(setup.directory.read("BLOTBOOK.DEF"), "0\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n");
  const std::string said = setup.out.str();
  for (const std::string_view reason :
       {"Not taken: give a whole number", "Not taken: it begins with a double quote",
        "Not taken: there is no such folder (NOWHERE/)"}) {
    EXPECT_NE(said.find(reason), std::string::npos) << reason << "\n" << said;
  }
}

// The department's database is taken as typed, but never with its password, which is not
// shown again.
TEST(Setup, ADatabaseUriIsTheDataPathWithoutAPassword) {
  SetupRun setup;
  EXPECT_EQ(setup.run("1\nSMITH\nJOHN\npostgresql://officer1:Secret1@db.example.org/cases\n"
                      "postgres://db.example.org/cases?user=officer1&password=Secret2\n"
                      "postgresql://officer1@db.example.org/cases?sslmode=verify-full\n\n"),
            0);
  EXPECT_EQ(setup.directory.read("BLOTBOOK.DEF"),
            "1\r\n0\r\nSMITH\r\nJOHN\r\npostgresql://officer1@db.example.org/"
            "cases?sslmode=verify-full\r\n12-23-2026\r\n");
  const std::string said = setup.out.str();
  const std::string refusal =
      "Not taken: the URI holds a password: keep it in ~/.pgpass (or the file PGPASSFILE "
      "names).";
  const std::size_t first = said.find(refusal);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find(refusal, first + 1), std::string::npos) << said;
  EXPECT_EQ(said.find("Secret"), std::string::npos) << said;
}

// The database is tried once before the file is written; what it showed is said, and the
// file is written all the same, the administrator perhaps not done yet.
TEST(Setup, ADatabaseUriIsTriedOnceAndWhatItShowedIsSaid) {
  const std::string uri = "postgresql://officer1@db.example.org/cases?sslmode=verify-full";
  const std::string ignored =
      "the password file /home/officer1/.pgpass is ignored: others than its owner may use it "
      "(chmod 0600 /home/officer1/.pgpass)";
  struct Case {
    std::string_view what;
    records::DatabaseProbe probe;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"answered",
       {true, "", ""},
       {"The database answered, with the BLOTBOOK schema of this program's version.\n"}},
      {"refused password",
       {false, "PostgreSQL: fe_sendauth: no password supplied", ignored},
       {"Note: " + ignored + ".\n",
        "The database did not answer as blotbook needs: PostgreSQL: fe_sendauth: no password "
        "supplied.\nThe data path is kept all the same: until that is put right, blotbook ends "
        "at its first operation.\n"}},
      {"missing schema",
       {false, "the database has no BLOTBOOK schema: apply department.sql", ""},
       {"did not answer as blotbook needs: the database has no BLOTBOOK schema: apply "
        "department.sql.\n"}},
      {"a server's words with controls",
       {false, "PostgreSQL: \x1b]0;owned\a", ""},
       {"PostgreSQL: \\e]0;owned\\x07.\n"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SetupRun setup;
    int tries = 0;
    const auto try_database = [&](std::string_view tried,
                                  const std::function<void(bool)>& show_waiting) {
      ++tries;
      EXPECT_EQ(tried, uri);
      // Not yet written while it is tried.
      EXPECT_FALSE(setup.directory.exists("BLOTBOOK.DEF"));
      show_waiting(true);
      show_waiting(false);
      return test.probe;
    };
    EXPECT_EQ(setup.run("1\nSMITH\nJOHN\n" + uri + "\n\n", try_database), 0);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(setup.directory.read("BLOTBOOK.DEF"),
              "1\r\n0\r\nSMITH\r\nJOHN\r\n" + uri + "\r\n12-23-2026\r\n");
    const std::string said = setup.out.str();
    EXPECT_NE(said.find("Trying the department's database...\n  Waiting for its answer -- "
                        "Ctrl-C ends the set-up.\n"),
              std::string::npos)
        << said;
    for (const std::string& line : test.said)
      EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    EXPECT_EQ(said.find("Note:") != std::string::npos, !test.probe.ignored_password_file.empty());
  }
}

// A folder is never tried; a try that cannot be made is said and the file still written; a
// signal during the try writes nothing.
TEST(Setup, OnlyADatabaseIsTriedAndATryCutShortIsSaid) {
  const std::string uri = "postgresql://officer1@db.example.org/cases";
  SetupRun folder;
  int tries = 0;
  EXPECT_EQ(folder.run("1\nSMITH\nJOHN\n\n\n",
                       [&](std::string_view, const std::function<void(bool)>&) {
                         ++tries;
                         return records::DatabaseProbe{};
                       }),
            0);
  EXPECT_EQ(tries, 0);

  SetupRun unloaded;
  EXPECT_EQ(unloaded.run(
                "1\nSMITH\nJOHN\n" + uri + "\n\n",
                [](std::string_view, const std::function<void(bool)>&) -> records::DatabaseProbe {
                  throw machine::FatalError(machine::file_not_found, "no module");
                }),
            0);
  EXPECT_NE(unloaded.out.str().find("The database was not tried: File not found: no module.\nThe "
                                    "data path is kept all the same: until that is put right, "
                                    "blotbook stops as it starts.\n"),
            std::string::npos)
      << unloaded.out.str();
  EXPECT_TRUE(unloaded.directory.exists("BLOTBOOK.DEF"));

  SetupRun interrupted;
  EXPECT_EQ(interrupted.run("1\nSMITH\nJOHN\n" + uri + "\n\n",
                            [](std::string_view, const std::function<void(bool)>&)
                                -> records::DatabaseProbe { throw machine::Interrupted(SIGTERM); }),
            128 + SIGTERM);
  EXPECT_NE(interrupted.out.str().find("Nothing written: the set-up was ended by a signal."),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(interrupted.directory.path()));
}

TEST(Setup, AnExistingFileIsWrittenOverOnlyAfterYes) {
  SetupRun setup;
  setup.directory.write("blotbook.def", "OLD");
  EXPECT_EQ(setup.run("no\n"), 1);
  EXPECT_EQ(setup.directory.read("blotbook.def"), "OLD");
  EXPECT_NE(setup.out.str().find("already exists. Write over it? (yes/no) "), std::string::npos);
  EXPECT_EQ(setup.run("yes\n1\nSMITH\nJOHN\n\n\n"), 0);
  EXPECT_EQ(setup.directory.read("blotbook.def"), "1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n12-23-2026\r\n");
  EXPECT_FALSE(setup.directory.exists("blotbook.def.new"));
}

TEST(Setup, InputThatEndsEarlyWritesNothing) {
  SetupRun setup;
  EXPECT_EQ(setup.run("1\nSMITH\n"), 1);
  EXPECT_FALSE(setup.directory.exists("BLOTBOOK.DEF"));
  EXPECT_NE(setup.out.str().find("Nothing written: the input ended"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(setup.directory.path()));
}

}  // namespace
}  // namespace blotbook::settings
