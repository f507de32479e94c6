// A search with no hit and a printed listing of every case, over a full yearly data file
// of 32767 records, beside a plain read of the same file's bytes; the summary line gives
// each one's time as a multiple of the plain read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "machine/host_printer.h"
#include "machine/scripted_machine.h"
#include "recordbook/listing_operations.h"
#include "recordbook/searches.h"
#include "recordbook/session.h"
#include "records/yearly_data_file.h"
#include "testing/temporary_directory.h"

namespace blotbook {
namespace {

using records::CaseRecord;
using records::Field;

records::CaseRecord benchmark_case(int number) {
  const std::string n = std::to_string(number);
  records::CaseRecord record;
  record.bytes[0] = 'Y';
  record.set_record_number(static_cast<std::int16_t>(number));
  record.set_field(records::Field::case_number, "CR-91-" + n);
  record.set_field(records::Field::name, "DEFENDANT NUMBER " + n);
  record.set_field(records::Field::date_of_birth, "01.02.60");
  record.set_field(records::Field::race, "WHITE");
  record.set_field(records::Field::sex, "MALE");
  record.set_field(records::Field::street_address, n + " MAIN STREET");
  record.set_field(records::Field::city, "HOUSTON");
  record.set_field(records::Field::state, "TX");
  record.set_field(records::Field::zip, "77001-1234");
  record.set_field(records::Field::offense, "DRIVING WHILE INTOXICATED");
  record.set_field(records::Field::date_of_arrest, "03.15.91");
  record.set_field(records::Field::remarks_1, "NONE");
  record.set_field(records::Field::adjudication, "PENDING TRIAL");
  return record;
}

// The directory with BLOTBOOK's full 1991 file, made once for the whole run.
const testing::TemporaryDirectory& full_year() {
  static const testing::TemporaryDirectory directory;
  static const bool written = [] {
    std::string bytes;
    for (int n = 1; n <= records::most_records; ++n) {
      const records::CaseRecord record = benchmark_case(n);
      bytes.append(record.bytes.data(), record.bytes.size());
    }
    directory.write("ARREST91.DAT", bytes);
    return true;
  }();
  (void)written;
  return directory;
}

// The scripted machine with its printer port going to a real file, as BLOTBOOK_PRINTER
// with a path does.
class FilePrinterMachine : public machine::ScriptedMachine {
 public:
  explicit FilePrinterMachine(const std::filesystem::path& printout)
      : printer_(printout.string(), printout.parent_path()) {}
  void printer_write(std::string_view bytes) override { printer_.write(bytes); }
  void printer_finish() override { printer_.finish(); }

 private:
  machine::HostPrinter printer_;
};

// One BLOTBOOK session on the full year, the year already chosen.
struct BenchmarkSession {
  explicit BenchmarkSession(machine::ScriptedMachine& machine) : machine(machine) {
    machine.files.current_directory = full_year().path();
    session.working_year = {"1991", true, false};
    session.settings.owner_first_part = "JOHN";
    session.settings.owner_second_part = "SMITH";
  }
  machine::ScriptedMachine& machine;
  console::Console console{machine};
  recordbook::Session session{console};
};

void plain_read(benchmark::State& state) {
  const std::filesystem::path path = full_year().path() / "ARREST91.DAT";
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t got; (got = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
      total += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(plain_read)->Name("plain read of the file")->Unit(benchmark::kMillisecond);

void one_record_at_a_time(benchmark::State& state) {
  machine::ScriptedMachine machine;
  machine.files.current_directory = full_year().path();
  records::CaseRecord record;
  for (auto _ : state) {
    const records::YearlyDataFile file(machine.files, "ARREST91.DAT");
    for (int n = 1; n <= file.record_count(); ++n) file.read(n, record);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(one_record_at_a_time)->Name("reading record by record")->Unit(benchmark::kMillisecond);

void search_without_hit(benchmark::State& state) {
  machine::ScriptedMachine machine;
  BenchmarkSession run(machine);
  for (auto _ : state) {
    machine.type("NOBODY\rM");
    recordbook::run_search(run.session, recordbook::search_by_defendant_kind);
  }
}
BENCHMARK(search_without_hit)->Name("search without a hit")->Unit(benchmark::kMillisecond);

void listing_of_every_case(benchmark::State& state) {
  const testing::TemporaryDirectory output;
  const std::filesystem::path printout = output.path() / "LISTING.PRN";
  FilePrinterMachine machine(printout);
  BenchmarkSession run(machine);
  for (auto _ : state) {
    std::filesystem::remove(printout);
    machine.type("Y1\r32767\rM");
    recordbook::print_listing(run.session);
  }
  state.counters["printed bytes"] = static_cast<double>(std::filesystem::file_size(printout));
}
BENCHMARK(listing_of_every_case)
    ->Name("printed listing of all cases to a file")
    ->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void print_summary() const {
    const auto base = times_.find("plain read of the file");
    if (base == times_.end() || base->second <= 0) return;
    std::printf("\nTimes over 32767 records as multiples of the plain read of the file:\n");
    for (const auto& [name, time] : times_) {
      if (name != base->first) std::printf("  %-42s %8.1f x\n", name.c_str(), time / base->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace blotbook

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  blotbook::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_summary();
  benchmark::Shutdown();
  return 0;
}
