/*
 * Runs statements on SQLite databases for tests, reads rows back as text, and produces a database
 * whose writer died in mid-transaction. The functions share no connection or other state: what one
 * leaves for the next is in the files on disk. After leave_hot_journal, sqlite_rows reads the file
 * as the killed writer left it, whereas sqlite_execute opens it in the normal way, which lets
 * SQLite roll the journal back.
 */
#include "testing/sqlite_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace blotbook::testing {
namespace {

// A child that somehow hangs is ended by its alarm.
constexpr unsigned child_seconds = 10;

// A file name as a URI path: the characters a URI gives a meaning escaped.
std::string uri_path(const std::filesystem::path& database) {
  std::string uri;
  for (const char c : database.string()) {
    // '?' would start the URI's query, '#' its fragment, and a bare '%' would be taken for an
    // escape. The name a#1.db becomes a%231.db, since '#' is 0x23.
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[static_cast<unsigned char>(c) >> 4];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

void sqlite_execute(const std::filesystem::path& database, const std::string& statements) {
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &connection), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(connection, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
}

std::vector<std::string> sqlite_rows(const std::filesystem::path& database,
                                     const std::string& statement) {
  sqlite3* connection = nullptr;
  // The query part is honoured only because the open below passes SQLITE_OPEN_URI.
  const std::string uri = "file:" + uri_path(database) + "?immutable=1";
  std::vector<std::string> rows;
  if (sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    const int result = sqlite3_exec(
        connection, statement.c_str(),
        [](void* found, int count, char** values, char**) {
          std::string row;
          for (int i = 0; i < count; ++i) {
            // SQLite hands over a null column as a null pointer, from which no std::string may be
            // built. The columns 1, null and x give 1|NULL|x.
            row += (i > 0 ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
          }
          static_cast<std::vector<std::string>*>(found)->push_back(row);
          // Any other value would make SQLite abort the query.
          return 0;
        },
        &rows, nullptr);
    EXPECT_EQ(result, SQLITE_OK) << sqlite3_errmsg(connection);
  }
  sqlite3_close(connection);
  return rows;
}

void leave_hot_journal(const std::filesystem::path& database) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child ends by a signal inside this block, so it never returns into the test code it was
  // forked from.
  if (child == 0) {
    ::alarm(child_seconds);
    sqlite3* connection = nullptr;
    sqlite3_open(database.c_str(), &connection);
    // A cache of a few pages spills the transaction's pages into the file, the old ones
    // journalled first.
    sqlite3_exec(connection,
                 "PRAGMA cache_size = 1; BEGIN; CREATE TABLE filler (bytes BLOB); "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                 "INSERT INTO filler SELECT randomblob(4000) FROM n",
                 nullptr, nullptr, nullptr);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells the intended kill from the alarm, which would show as SIGALRM.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GT(std::filesystem::file_size(database.string() + "-journal"), 0U);
}

}  // namespace blotbook::testing
