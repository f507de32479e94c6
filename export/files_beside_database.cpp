#include "export/files_beside_database.h"

#include <array>
#include <string>
#include <string_view>

#include "export/destination.h"
#include "machine/disk_file.h"
#include "machine/errors.h"

namespace blotbook::exporter {
namespace {

// A rollback journal starts so while it holds the pages of a change not finished; one
// kept for reuse has this header zeroed.
constexpr std::string_view journal_header{"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8};

enum class Beside { journal, log, index };

struct SideFile {
  const char* suffix;
  Beside kind;
};

constexpr std::array<SideFile, 3> files_beside{{
    {"-journal", Beside::journal},
    {"-wal", Beside::log},
    {"-shm", Beside::index},
}};

// Whether an own file beside the database holds a change the database has not taken in.
bool holds_a_change(const machine::DiskFile& file, Beside kind) {
  if (kind == Beside::log) return file.size() > 0;
  // The index stands while a program holds the database in WAL mode, which takes no lock
  // on the file itself: its next commit would go to a log beside the database put in place.
  if (kind == Beside::index) return true;
  std::array<char, journal_header.size()> start{};
  const std::size_t got = file.read_at(0, start.data(), start.size());
  return std::string_view(start.data(), got) == journal_header;
}

}  // namespace

void check_files_beside_database(machine::Disk& disk, const std::filesystem::path& database) {
  for (const auto& [suffix, kind] : files_beside) {
    const std::filesystem::path path = database.string() + suffix;
    const machine::Disk::Opened opened = disk.open(path, machine::OpenMode::read);
    if (opened.error == machine::DiskError::not_found) continue;
    if (opened.error != machine::DiskError::none) throw disk_failure(path, opened.error);
    bool unfinished = false;
    try {
      unfinished = holds_a_change(machine::DiskFile(disk, path, opened), kind);
    } catch (const machine::FatalError& error) {
      throw ExportError(path.string() + ": " + error.what());
    }
    if (unfinished) {
      throw ExportError(path.string() +
                        ": holds a change not yet in the database; let the program making it "
                        "end, or open the database with sqlite3 to finish it, then export again");
    }
  }
}

}  // namespace blotbook::exporter
