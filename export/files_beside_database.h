#pragma once

#include <filesystem>

#include "machine/disk.h"

namespace blotbook::exporter {

// The files SQLite keeps beside a database (NAME-journal, NAME-wal, NAME-shm) are taken
// into the database the next time SQLite opens it, whoever left them. Each must be missing
// or the user's own regular file; neither the journal nor the log may hold a change that is
// not yet in the database, and no index may stand, as one does while a program holds the
// database open in WAL mode. Failures throw ExportError naming the file.
void check_files_beside_database(machine::Disk& disk, const std::filesystem::path& database);

}  // namespace blotbook::exporter
