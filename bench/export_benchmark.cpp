// blotexport on a full year of 32767 cases: CSV beside a plain copy of the same bytes,
// and SQLite in one transaction.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/blotexport_program.h"
#include "records/case_record.h"
#include "testing/case_builder.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace {

using blotbook::records::Field;
using Clock = std::chrono::steady_clock;

// A directory holding ARREST91.DAT with every entry filled: names with a comma, every
// eighth one with a letter above 127, every tenth case deleted.
struct Fixture {
  Fixture() {
    std::vector<blotbook::records::CaseRecord> cases;
    for (int entry = 1; entry <= blotbook::records::most_records; ++entry) {
      auto record = blotbook::testing::filled_case(entry, entry % 10 == 0 ? 'N' : 'Y');
      record.set_field(Field::name, (entry % 8 == 0 ? "PE\xA5"
                                                      "A, JOSE "
                                                    : "DOE, JOHN ") +
                                        std::to_string(entry));
      cases.push_back(record);
    }
    directory.write("ARREST91.DAT", blotbook::testing::year_file_bytes(cases));
  }
  std::string path(const char* name) const { return (directory.path() / name).string(); }

  blotbook::testing::TemporaryDirectory directory;
  blotbook::machine::HostFiles files = blotbook::testing::files_on_host();
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

int export_year(const std::vector<std::string>& arguments, std::ostream& output) {
  std::ostringstream errors;
  return blotbook::exporter::run_blotexport(arguments, fixture().files, output, errors, false);
}

// The same bytes read and written in blocks, nothing changed.
void copy_file(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char> block(1024 * blotbook::records::record_size);
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
    if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) break;
  }
  ::close(in);
  ::close(out);
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The CSV of every case (deleted ones too) written to a file as standard output, beside a
// plain copy of the year file timed in the same iteration; `ratio` is export / copy.
void BM_CsvExport(benchmark::State& state) {
  Fixture& shared = fixture();
  const std::string year_file = shared.path("ARREST91.DAT");
  double export_seconds = 0;
  double copy_seconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    {
      std::ofstream output(shared.path("ARREST91.CSV"), std::ios::binary | std::ios::trunc);
      if (export_year({"--deleted", year_file}, output) != 0) state.SkipWithError("export failed");
    }
    export_seconds += seconds_since(start);

    state.PauseTiming();
    const Clock::time_point copy_start = Clock::now();
    copy_file(year_file, shared.path("ARREST91.CPY"));
    copy_seconds += seconds_since(copy_start);
    state.ResumeTiming();
  }
  state.counters["ratio"] = export_seconds / copy_seconds;
  state.counters["copy_ms"] = 1000 * copy_seconds / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * blotbook::records::most_records);
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

// The SQLite export of all 32767 cases in one transaction: into a new database (0), or
// replacing the year's rows of the last run (1).
void BM_SqliteExport(benchmark::State& state) {
  Fixture& shared = fixture();
  const std::string database = shared.path("CASES.DB");
  const bool again = state.range(0) == 1;
  std::filesystem::remove(database);
  std::ostringstream output;
  if (again)
    export_year(
        {"--format", "sqlite", "--output", database, "--deleted", shared.path("ARREST91.DAT")},
        output);
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      std::filesystem::remove(database);
      state.ResumeTiming();
    }
    if (export_year(
            {"--format", "sqlite", "--output", database, "--deleted", shared.path("ARREST91.DAT")},
            output) != 0) {
      state.SkipWithError("export failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * blotbook::records::most_records);
}
BENCHMARK(BM_SqliteExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
