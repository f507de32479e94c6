/*
 * Leaves files, links and fifos of another user under the names that the programs are about to
 * create, and checks what the programs do with them. Each case plants a name, runs the creating
 * code, compares its error message, checks that the user's private file and the other user's files
 * kept their contents, and removes the name for the next case. fatal_message and export_to_sqlite
 * turn a stop into its text, "" meaning that the work went through. The tests need root, because
 * files have to be given to another owner.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "converter/batch_files.h"
#include "converter/conversion.h"
#include "export/destination.h"
#include "export/sqlite_destination.h"
#include "export/text_output.h"
#include "host/host_disk.h"
#include "host/host_printer.h"
#include "machine/errors.h"
#include "records/yearly_data_file.h"
#include "settings/settings_writer.h"
#include "sound/wav_file.h"
#include "testing/files_on_host.h"
#include "testing/sqlite_files.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {
namespace {

namespace fs = std::filesystem;

// The number that Linux systems customarily give the user nobody. The tests need only a user other
// than root, and no account has to exist for it.
constexpr uid_t nobody = 65534;

// What another user may leave under a name that a program is about to create.
enum class Planting { link_to_private_file, world_writable_file, fifo };

// A shared folder as root, with nobody's plantings in it and a private file of the user.
class PlantedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant files of another user";
    // Anyone may create files here, but the sticky bit lets only a file's owner, the folder's
    // owner or root remove or rename them, as in /tmp.
    fs::permissions(directory.path(), fs::perms(01777));
    directory.write("OLD/ARREST91.DAT", std::string(235, 'a'));
    directory.write("PRIVATE", "private");
    fs::permissions(path("PRIVATE"), fs::perms(0600));
  }

  fs::path path(const std::string& name) const { return directory.path() / name; }

  void plant(const std::string& name, Planting planting) const {
    // The world-writable file gets its mode by a separate chmod, since the umask limits the mode
    // at creation. Its hard link .his is a second name for the same file, so anything written
    // through the planted name shows there, even after that name is gone.
    switch (planting) {
      case Planting::link_to_private_file:
        fs::create_symlink(path("PRIVATE"), path(name));
        break;
      case Planting::world_writable_file:
        directory.write(name, "his");
        ::chmod(path(name).c_str(), 0666);
        // What he keeps, whatever becomes of the name.
        fs::create_hard_link(path(name), path(name + ".his"));
        break;
      case Planting::fifo:
        ASSERT_EQ(::mkfifo(path(name).c_str(), 0666), 0);
        break;
    }
    // lchown changes the owner of the link itself. chown would follow it and give PRIVATE away
    // instead.
    ASSERT_EQ(::lchown(path(name).c_str(), nobody, nobody), 0);
  }

  // The private file and his files are as they were; his are removed for the next case.
  void expect_untouched() const {
    EXPECT_EQ(directory.read("PRIVATE"), "private");
    for (const auto& entry : fs::directory_iterator(directory.path())) {
      // Only the world-writable planting has such a second name; for a link it is PRIVATE, checked
      // above, that shows a write.
      if (entry.path().extension() != ".his") continue;
      EXPECT_EQ(directory.read(entry.path().filename().string()), "his");
      fs::remove(entry.path());
    }
  }

  TemporaryDirectory directory;
  // Declared after directory, since members are initialised in order and this one needs its path.
  machine::HostFiles files = files_on_host(directory.path());
};

// The fatal stop's message of an action, empty when it went through.
std::string fatal_message(const std::function<void()>& action) {
  try {
    action();
  } catch (const machine::FatalError& error) {
    // Only FatalError becomes a message; another kind of exception passes through and fails the
    // test.
    return error.what();
  }
  return {};
}

TEST_F(PlantedNames, EveryFileAProgramCreatesRefusesWhatAnotherUserPlantedUnderItsName) {
  struct Created {
    const char* name;
    std::function<void()> create;
  };
  // Each name is the one that its action creates first, which need not be the one asked for:
  // writing BLOTBOOK.DEF first creates BLOTBOOK.DEF.new.
  const Created created[] = {
      {"RENAMEIT.BAT",
       [this] {
         converter::write_batch_file(files,
                                     converter::batch_file(false, "OLD\\ARREST91.DAT", "X.TMP"));
       }},
      {"DELETEIT.BAT",
       [this] {
         converter::write_batch_file(files,
                                     converter::batch_file(true, "OLD\\ARREST91.DAT", "X.TMP"));
       }},
      {"ARREST91.TMP",
       [this] {
         converter::Conversion(files, {"OLD\\ARREST91.DAT", "ARREST91.TMP", "ARREST91.DAT", {}})
             .convert();
       }},
      {"BLOTBOOK.DEF.new",
       [this] { settings::write_file_whole(files, path("BLOTBOOK.DEF"), "1\r\n"); }},
      {"ARREST92.DAT", [this] { records::YearlyDataFile year(files, "ARREST92.DAT"); }},
      {"BLOTBOOK.PRN",
       [this] {
         host::HostPrinter printer(std::nullopt, directory.path(), host::host_disk());
         printer.write("CASE LISTING\f");
         printer.finish();
       }},
  };
  // The link counts as another user's file although it points to a file of the user's own: the
  // owner of the link decides.
  const std::pair<Planting, const char*> plantings[] = {
      {Planting::link_to_private_file, machine::file_of_another_user},
      {Planting::world_writable_file, machine::file_of_another_user},
      {Planting::fifo, machine::not_a_regular_file},
  };
  for (const Created& file : created) {
    for (const auto& [planting, message] : plantings) {
      SCOPED_TRACE(std::string(file.name) + " " + message);
      plant(file.name, planting);
      // Code that went through gives "", which matches none of the messages, so a missing refusal
      // fails here.
      EXPECT_EQ(fatal_message([&] { file.create(); }), message);
      expect_untouched();
      // symlink_status looks at the name itself without following a link. A fifo must still be
      // there, neither removed nor replaced by a file.
      EXPECT_EQ(fs::symlink_status(path(file.name)).type() == fs::file_type::fifo,
                planting == Planting::fifo);
      // Removes a link and not its target, so PRIVATE stays for the next case.
      fs::remove(path(file.name));
    }
  }
}

TEST_F(PlantedNames, TheWaveFileAndTheExportsOutputAreNeverAnotherUsersFile) {
  for (const Planting planting :
       {Planting::link_to_private_file, Planting::world_writable_file, Planting::fifo}) {
    SCOPED_TRACE(static_cast<int>(planting));
    plant("SOUND.WAV", planting);
    // The wave file reports its refusal as a null result and not by an exception, the same for all
    // three plantings.
    EXPECT_EQ(sound::WavFile::open(host::host_disk(), path("SOUND.WAV")), nullptr);

    plant("cases.csv", planting);
    try {
      exporter::FileOutput output(host::host_disk(), path("cases.csv"));
      output.write("case,name\n");
      // For the world-writable file, commit leaves a new file under the name. The old one lives on
      // under its .his name, where expect_untouched looks for it.
      output.commit();
      // His file's name now holds the user's own private file; his file is as it was.
      EXPECT_EQ(planting, Planting::world_writable_file);
      EXPECT_EQ(directory.read("cases.csv"), "case,name\n");
      EXPECT_EQ(fs::status(path("cases.csv")).permissions(), fs::perms(0600));
    } catch (const exporter::ExportError& error) {
      EXPECT_NE(planting, Planting::world_writable_file) << error.what();
      // A fifo too is reported here as another user's file, unlike in the test above, where it is
      // not a regular file.
      EXPECT_EQ(error.what(), path("cases.csv").string() + ": " + machine::file_of_another_user);
    }
    expect_untouched();
    for (const char* name : {"SOUND.WAV", "cases.csv"}) fs::remove(path(name));
  }
}

// The SQLite export of the officer's one case of 1991: "" when done, else its message.
std::string export_to_sqlite(const fs::path& database) {
  try {
    exporter::SqliteDestination destination(host::host_disk(), database);
    exporter::Row row;
    // Cells 0, 1 and 4 are the year, the entry and the name, as the query at the end of the last
    // test reads them back.
    row[0] = "1991";
    row[1] = "1";
    row[4] = "OFFICER";
    destination.begin_year(1991);
    destination.add(row, records::CaseRecord());
    destination.end_year();
    destination.finish();
  } catch (const exporter::ExportError& error) {
    return error.what();
  }
  return {};
}

// No temporary file of the export is left.
void expect_no_temporary_file(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

TEST_F(PlantedNames, TheSqliteOutputIsNeverAnotherUsersDatabaseNorReachedThroughHisLink) {
  ASSERT_EQ(export_to_sqlite(path("OWN.db")), "");
  const std::string own = directory.read("OWN.db");
  // SQLite takes an empty file for a new, empty database, so a link to one could be opened and
  // filled like a link to a real database.
  directory.write("EMPTY", "");
  fs::permissions(path("EMPTY"), fs::perms(0600));
  const std::function<void()> plantings[] = {
      [&] { plant("cases.db", Planting::world_writable_file); },
      [&] { plant("cases.db", Planting::fifo); },
      [&] { fs::create_symlink(path("OWN.db"), path("cases.db")); },
      [&] { fs::create_symlink(path("EMPTY"), path("cases.db")); },
  };
  for (const auto& planting : plantings) {
    planting();
    // plant has already done this for its own files; the two links made directly still belong to
    // root until here.
    ASSERT_EQ(::lchown(path("cases.db").c_str(), nobody, nobody), 0);
    const bool fifo = fs::symlink_status(path("cases.db")).type() == fs::file_type::fifo;
    SCOPED_TRACE(fs::symlink_status(path("cases.db")).type() == fs::file_type::symlink
                     ? fs::read_symlink(path("cases.db")).string()
                     : std::string(fifo ? "fifo" : "his database"));
    EXPECT_EQ(export_to_sqlite(path("cases.db")),
              path("cases.db").string() + ": " +
                  (fifo ? machine::not_a_regular_file : machine::file_of_another_user));
    expect_untouched();
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two databases.
    EXPECT_TRUE(directory.read("OWN.db") == own);
    EXPECT_EQ(directory.read("EMPTY"), "");
    expect_no_temporary_file(directory.path());
    fs::remove(path("cases.db"));
  }
}

TEST_F(PlantedNames, NothingOfAnotherUsersBesideTheSqliteOutputIsTakenIntoIt) {
  ASSERT_EQ(export_to_sqlite(path("cases.db")), "");
  const std::string own = directory.read("cases.db");
  // His journal, of a database of his own design, holds his pages; SQLite rolls it into
  // any database it finds it beside, as a copy of the officer's shows.
  sqlite_execute(path("HIS.db"), "CREATE TABLE his (note TEXT); INSERT INTO his VALUES ('his')");
  leave_hot_journal(path("HIS.db"));
  fs::create_directory(path("copy"));
  fs::copy_file(path("cases.db"), path("copy/cases.db"));
  fs::copy_file(path("HIS.db-journal"), path("copy/cases.db-journal"));
  // Reading the copy is enough to make SQLite find the journal and roll it back. This proves that
  // the journal works before the export is tested against it: the copy's table cases is gone and
  // his is there.
  sqlite_execute(path("copy/cases.db"), "SELECT count(*) FROM sqlite_master");
  ASSERT_EQ(sqlite_rows(path("copy/cases.db"), "SELECT name FROM sqlite_master"),
            std::vector<std::string>{"his"});

  const std::pair<const char*, std::function<void()>> plantings[] = {
      {"cases.db-journal", [&] { fs::rename(path("HIS.db-journal"), path("cases.db-journal")); }},
      {"cases.db-wal", [&] { plant("cases.db-wal", Planting::world_writable_file); }},
      {"cases.db-shm", [&] { plant("cases.db-shm", Planting::fifo); }},
  };
  for (const auto& [name, planting] : plantings) {
    SCOPED_TRACE(name);
    planting();
    ASSERT_EQ(::lchown(path(name).c_str(), nobody, nobody), 0);
    const bool fifo = fs::symlink_status(path(name)).type() == fs::file_type::fifo;
    EXPECT_EQ(export_to_sqlite(path("cases.db")),
              path(name).string() + ": " +
                  (fifo ? machine::not_a_regular_file : machine::file_of_another_user));
    EXPECT_TRUE(directory.read("cases.db") == own);
    expect_untouched();
    expect_no_temporary_file(directory.path());
    fs::remove(path(name));
  }

  // The officer's database holds what his exports wrote, and nothing of the other user's.
  ASSERT_EQ(export_to_sqlite(path("cases.db")), "");
  EXPECT_EQ(
      sqlite_rows(path("cases.db"), "SELECT type, name FROM sqlite_master ORDER BY name"),
      (std::vector<std::string>{"table|cases", "index|cases_arrest_date", "index|cases_case_number",
                                "index|cases_name", "index|sqlite_autoindex_cases_1"}));
  // The same case was exported twice and is there once, so the second export replaced its entry.
  EXPECT_EQ(sqlite_rows(path("cases.db"), "SELECT year, entry, name FROM cases"),
            std::vector<std::string>{"1991|1|OFFICER"});
  EXPECT_EQ(sqlite_rows(path("cases.db"), "PRAGMA integrity_check"),
            std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace blotbook::testing
