// blotbook --setup tries the department database through the real module, and a password file
// that libpq ignores is said there and on the fatal stop, where libpq's own warning would be
// lost under the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "department/department_year_store.h"
#include "testing/environment_setting.h"
#include "testing/host_command.h"
#include "testing/scenario.h"
#include "testing/tcp_relay.h"
#include "testing/temporary_directory.h"
#include "testing/test_department.h"

namespace blotbook::testing {
namespace {

// PGPASSFILE's lines in a file of this mode, for libpq to read or pass over.
std::string password_file_of_mode(const TemporaryDirectory& directory, mode_t mode) {
  const std::filesystem::path copy = directory.path() / "pgpass";
  std::filesystem::copy_file(std::getenv("PGPASSFILE"), copy);
  ::chmod(copy.c_str(), mode);
  return copy.string();
}

std::string ignored(const std::string& password_file) {
  return "the password file " + password_file +
         " is ignored: others than its owner may use it (chmod 0600 " + password_file + ")";
}

// blotbook --setup in a directory of its own with the data path answered `uri`; `after`
// runs in the shell once it started (`$pid` is blotbook's).
HostCommandResult set_up(const TemporaryDirectory& directory, const std::string& uri,
                         const std::string& after = "") {
  directory.write("answers", "1\nSMITH\nJOHN\n" + uri + "\n\n");
  return run_host_command(
      {"sh", "-c", "cd \"$1\" && { \"$2\" --setup < answers & pid=$!; " + after + " wait $pid; }",
       "sh", directory.path().string(), BLOTBOOK_PROGRAM});
}

// A department on the shared test server, its logins' password from PGPASSFILE.
class DatabaseTrial : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string server = TestDepartment::shared_server();
    if (server.empty() || test_login_password().empty())
      GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL or PGPASSFILE is unset";
    test_department.emplace(server);
  }
  std::optional<TestDepartment> test_department;
};

TEST_F(DatabaseTrial, SetupSaysWhetherTheSchemaAnsweredOrLibpqsReasonAndWritesAllTheSame) {
  const TemporaryDirectory files;
  const std::string loose = password_file_of_mode(files, 0644);
  // The server's own database, where department.sql never ran (the last dbname counts).
  const std::string no_schema = test_department->officer_uri() + "&dbname=postgres";
  struct Case {
    std::string what;
    std::string uri;
    std::string password_file;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"answered",
       test_department->officer_uri(),
       std::getenv("PGPASSFILE"),
       {"The database answered, with the BLOTBOOK schema of this program's version.\n"}},
      {"a password file of mode 0644",
       test_department->officer_uri(),
       loose,
       {"Note: " + ignored(loose) +
            ".\nThe database did not answer as blotbook needs: PostgreSQL: ",
        "fe_sendauth: no password supplied.\nThe data path is kept all the same"}},
      {"no schema",
       no_schema,
       std::getenv("PGPASSFILE"),
       {"The database did not answer as blotbook needs: the database has no BLOTBOOK schema of "
        "version 2: apply department.sql.\n"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const EnvironmentSetting password_file("PGPASSFILE", each.password_file);
    const TemporaryDirectory directory;
    const HostCommandResult setup = set_up(directory, each.uri);
    EXPECT_EQ(setup.exit_status, 0) << setup.output;
    EXPECT_NE(setup.output.find("Trying the department's database...\n" + each.said.front()),
              std::string::npos)
        << setup.output;
    for (const std::string& said : each.said)
      EXPECT_NE(setup.output.find(said), std::string::npos) << said << "\n" << setup.output;
    EXPECT_NE(directory.read("BLOTBOOK.DEF").find(each.uri), std::string::npos);
  }
}

// A server that never answers: the try says it waits, and a signal ends it at once.
TEST_F(DatabaseTrial, SetupsTryEndsOnASignal) {
  TcpRelay relay("127.0.0.1", test_department->tcp_port());
  relay.freeze();
  const TemporaryDirectory directory;
  const auto started = std::chrono::steady_clock::now();
  const HostCommandResult setup =
      set_up(directory, test_department->uri_of(test_department->officer(), relay.port()),
             "sleep 1.5; kill -TERM $pid;");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(setup.exit_status, 128 + SIGTERM) << setup.output;
  EXPECT_NE(setup.output.find("  Waiting for its answer -- Ctrl-C ends the set-up.\n"
                              "\nNothing written: the set-up was ended by a signal.\n"),
            std::string::npos)
      << setup.output;
  EXPECT_FALSE(directory.exists("BLOTBOOK.DEF"));
}

// At the first operation the fatal stop keeps libpq's words and notes the password file below.
TEST_F(DatabaseTrial, TheFatalStopOfAMissingPasswordNotesThePasswordFileIgnored) {
  const TemporaryDirectory files;
  const std::string loose = password_file_of_mode(files, 0640);
  const EnvironmentSetting password_file("PGPASSFILE", loose);
  const std::string& uri = test_department->officer_uri();
  Scenario scenario;
  scenario.keep_years_in(uri, department::department_year_opener(uri));
  scenario.machine.type("UC1991\ry");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(scenario.run(), Ending::fatal_error) << scenario.machine.screen_dump();
  // libpq's own warning, which the terminal's screen would hide.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("WARNING: password file"),
            std::string::npos);
  const std::string screen = scenario.machine.screen_dump();
  const std::size_t message = screen.find("Device I/O error");
  ASSERT_NE(message, std::string::npos) << screen;
  const std::size_t reason = screen.find("PostgreSQL: ", message);
  const std::size_t note = screen.find(ignored(loose).substr(0, 60), reason);
  EXPECT_NE(reason, std::string::npos) << screen;
  EXPECT_NE(note, std::string::npos) << screen;
  EXPECT_NE(scenario.fatal_concerning.find("no password supplied"), std::string::npos);
}

}  // namespace
}  // namespace blotbook::testing
