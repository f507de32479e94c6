#include "postgresql/password_file.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "testing/environment_setting.h"

namespace blotbook::postgresql {
namespace {

// A connection that fails at once, on a socket that is not there, having chosen its
// password file as every connection does.
std::string ignored_for(const std::string& settings) {
  PGconn* connection = PQconnectdb(("host=/nonexistent " + settings).c_str());
  std::string ignored = ignored_password_file(connection);
  PQfinish(connection);
  return ignored;
}

TEST(PasswordFileTest, SaysWhatLibpqPassesOverInTheFileItChose) {
  char name[] = "/tmp/password-file-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::filesystem::path directory = name;
  const std::string file = (directory / ".pgpass").string();
  std::ofstream(file) << "localhost:*:*:*:secret\n";
  const std::string loose = "the password file " + file +
                            " is ignored: others than its owner may use it (chmod 0600 " + file +
                            ")";
  struct Case {
    const char* what;
    mode_t mode;
    std::string settings;
    std::optional<std::string> password_file_variable;
    std::string said;
  };
  const Case cases[] = {
      {"its owner's alone", 0600, "passfile=" + file, std::nullopt, ""},
      {"read by others", 0644, "passfile=" + file, std::nullopt, loose},
      {"read by its group", 0640, "", file, loose},
      {"~/.pgpass, where HOME is", 0604, "", std::nullopt, loose},
      {"missing, which libpq is silent on", 0600, "passfile=" + file + ".none", std::nullopt, ""},
      {"a folder", 0600, "passfile=" + directory.string(), std::nullopt,
       "the password file " + directory.string() + " is ignored: it is not a regular file"},
  };
  const testing::EnvironmentSetting home("HOME", directory.string());
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const testing::EnvironmentSetting variable("PGPASSFILE", each.password_file_variable);
    ::chmod(file.c_str(), each.mode);
    EXPECT_EQ(ignored_for(each.settings), each.said);
  }
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace blotbook::postgresql
