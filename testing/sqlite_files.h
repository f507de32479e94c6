#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace blotbook::testing {

// Runs statements on a SQLite database, as any program of the user's would.
void sqlite_execute(const std::filesystem::path& database, const std::string& statements);

// The rows of a query, one "a|b|c" text each (NULL for a null), read from the database
// file as it stands: immutable, so that no journal beside it is rolled in by the reading.
std::vector<std::string> sqlite_rows(const std::filesystem::path& database,
                                     const std::string& statement);

// Leaves the database with a hot journal: a child process changes it in a transaction
// large enough to spill into the file and is killed by SIGKILL before it commits.
void leave_hot_journal(const std::filesystem::path& database);

}  // namespace blotbook::testing
