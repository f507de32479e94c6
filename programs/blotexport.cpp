// blotexport: year files to CSV, JSON Lines, SQLite or PostgreSQL.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "export/blotexport_program.h"
#include "host/drive_mappings.h"
#include "host/host_disk.h"
#include "host/signals_ending_wait.h"
#include "host/working_directory.h"
#include "machine/errors.h"
#include "programs/standard_options.h"

namespace {

// Goes out unchanged through answered_standard_option, so its line breaks and column alignment are
// what the user sees. A closing parenthesis directly followed by a double quote would end the raw
// string early.
constexpr const char* usage =
    R"(Usage: blotexport [--format csv|jsonl|sqlite|postgresql] [--output FILE|URL] [--deleted] YEARFILE...
Writes the cases of BLOTBOOK year files (ARREST91.DAT, ...) in a form that today's tools
read: CSV or JSON Lines for a spreadsheet or a script, a SQLite database file or a
PostgreSQL database to query many years at once. Year files are only read.

A YEARFILE is a host path or a DOS name (C:\CASES\ARREST91.DAT), found whatever the case
of its name. Its year comes from its name: ARREST80.DAT to ARREST99.DAT are 1980 to 1999,
ARREST00.DAT to ARREST79.DAT are 2000 to 2079.

Options:
  --format FORMAT   csv (the default): RFC 4180 with a header row, CR LF line ends,
                      UTF-8; a text that starts with = + - or @ is written as it is,
                      and a spreadsheet may take it for a formula
                    jsonl: one JSON object per case and line, keyed as the CSV header
                    sqlite: the table cases in the database file --output names
                    postgresql: the table cases in the database --output names by its
                      connection URI (postgresql://[user@]host[:port]/database), as the
                      connecting role's own rows, every record as blotbook keeps it;
                      keep the password in ~/.pgpass or PGPASSFILE, not in the URI
  --output FILE|URL where to write; CSV and JSON Lines go to standard output without it
                    (or with -), and to a file only once it is complete
  --deleted         export deleted cases too, with the status deleted
  -h, --help        show this help and exit
  -V, --version     show the version and exit

Columns: year, entry, status (active, deleted, or an unknown status byte as it is),
case_number, name, date_of_birth, sex, race, street, city, state, zip, offense,
arrest_date, remarks_1, remarks_2, adjudication, date_of_birth_iso, arrest_date_iso.
Texts are decoded from code page 437 to UTF-8 with their trailing blanks dropped. The ISO
dates (YYYY-MM-DD) are given where the stored date is a valid MM.DD.YY, in the latest
century that does not put it after the file's year; otherwise they are empty (null in
JSON and SQL). A database's table has the primary key (year, entry); exporting a year
again replaces its rows, in one transaction per year.

Exit status: 0 when everything was exported, 1 when an input or the output failed,
2 for bad arguments.

Environment:
  BLOTBOOK_DRIVE_X   the directory that drive letter X: (A to Z) stands for in DOS
                     names; a drive with no such setting does not exist
  PGHOST, PGUSER, PGPASSFILE, ...   PostgreSQL's own settings, where the URI leaves
                     them out
)";

}  // namespace

// Collects the arguments, hands them to run_blotexport with the files and the standard streams,
// and turns an interrupted database wait into the end a signal gives.
int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Looked for before run_blotexport sees any argument, so help wins over a mistake made earlier
    // on the line: --format xml --help prints the usage and exits with 0.
    if (blotbook::programs::answered_standard_option(argument, "blotexport", usage)) return 0;
    arguments.push_back(argument);
  }
  // Gives std::cout buffering of its own, which suits a long export. It has to come before the
  // first use of the streams, and from here on stdio and std::cout must not be mixed on standard
  // output, as their order would no longer be kept. The help and version texts do use stdio, but
  // main returns right after them.
  std::ios::sync_with_stdio(false);
  // Relative names need the working directory and DOS names the drive mappings, so both are
  // settled here, before any year file is looked up.
  const blotbook::machine::HostFiles files(blotbook::host::host_disk(),
                                           blotbook::host::working_directory(),
                                           blotbook::host::drives_from_environment());
  try {
    // The last argument tells whether standard error is a terminal. It is tested apart from
    // standard output, so an export redirected to a file from an interactive shell still passes
    // true.
    return blotbook::exporter::run_blotexport(arguments, files, std::cout, std::cerr,
                                              ::isatty(STDERR_FILENO) == 1);
  } catch (const blotbook::machine::Interrupted& interrupted) {
    // A signal ended a wait on the database, whose connection has closed on the way here.
    blotbook::host::end_by_signal(interrupted.signal_number);
    // Reached when end_by_signal returns: the shell's convention for a program ended by a signal,
    // 130 for SIGINT (2) and 143 for SIGTERM (15).
    return 128 + interrupted.signal_number;
  }
}
