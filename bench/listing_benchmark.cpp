// Over a full yearly data file of 32767 records: a search with no hit and reading record
// by record beside a plain read of the file's bytes (the summary gives each one's time as
// a multiple of the plain read), and the printed listing of every case beside a plain
// write of the same bytes to the same destination (its ratio counter).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "console/console.h"
#include "host/host_disk.h"
#include "host/host_printer.h"
#include "recordbook/printed_listing.h"
#include "recordbook/searches.h"
#include "recordbook/session.h"
#include "recordbook/working_year.h"
#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/scripted_machine.h"
#include "testing/temporary_directory.h"

namespace blotbook {
namespace {

// The directory with BLOTBOOK's full 1991 file, made once for the whole run.
const testing::TemporaryDirectory& full_year() {
  static const testing::TemporaryDirectory directory;
  static const bool written = [] {
    std::vector<records::CaseRecord> cases;
    for (int n = 1; n <= records::most_records; ++n) cases.push_back(testing::filled_case(n));
    directory.write("ARREST91.DAT", testing::year_file_bytes(cases));
    return true;
  }();
  (void)written;
  return directory;
}

// One BLOTBOOK session on the full year, the year already chosen.
template <typename Machine = testing::ScriptedMachine>
struct FullYearSession {
  FullYearSession() { session.working_year = {"1991", true, false}; }

  Machine machine{host::host_disk(), full_year().path()};
  console::Console console{machine};
  recordbook::Session session{
      console, {0, "", "SMITH", "JOHN", "", ""}, records::year_file_opener(machine.files, "")};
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
  testing::ScriptedMachine machine(host::host_disk(), full_year().path());
  records::CaseRecord record;
  for (auto _ : state) {
    const records::YearlyDataFile file(machine.files, "ARREST91.DAT");
    for (int n = 1; n <= file.record_count(); ++n) file.read(n, record);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(one_record_at_a_time)->Name("reading record by record")->Unit(benchmark::kMillisecond);

void search_without_hit(benchmark::State& state) {
  FullYearSession run;
  for (auto _ : state) {
    run.machine.type("NOBODY\rM");
    recordbook::run_search(run.session, recordbook::search_by_defendant_kind);
  }
}
BENCHMARK(search_without_hit)->Name("search without a hit")->Unit(benchmark::kMillisecond);

// The printer port going to a path, as BLOTBOOK_PRINTER with a path does; it counts
// the bytes it is given.
class PathPrinterMachine : public testing::ScriptedMachine {
 public:
  using ScriptedMachine::ScriptedMachine;
  void printer_write(std::string_view bytes) override {
    printed_bytes += bytes.size();
    printer->write(bytes);
  }
  void printer_finish() override { printer->finish(); }
  std::optional<host::HostPrinter> printer;
  std::size_t printed_bytes = 0;
};

// The same bytes appended to the destination the way the printer port opens it, a
// megabyte a write.
void plain_write(const std::filesystem::path& destination, std::string_view bytes) {
  const int descriptor =
      ::open(destination.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  constexpr std::size_t block = 1 << 20;
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    const std::size_t length = std::min(block, bytes.size() - at);
    if (::write(descriptor, bytes.data() + at, length) != static_cast<ssize_t>(length)) break;
  }
  ::close(descriptor);
}

double seconds_of(const std::function<void()>& work) {
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The listing of every case, timed beside a plain write of the same bytes to the same
// destination: a new file, or /dev/null. The time shown is the listing's; ratio is the
// listing's time over the plain write's.
void listing_beside_plain_write(benchmark::State& state, bool to_file) {
  const testing::TemporaryDirectory output;
  const std::filesystem::path destination =
      to_file ? output.path() / "LISTING.PRN" : std::filesystem::path("/dev/null");
  const std::string listing_keys = "Y1\r32767\rM";
  std::string same_bytes;
  {
    FullYearSession recording;
    recording.machine.type(listing_keys);
    recordbook::run_in_working_year(recording.session, recordbook::print_listing);
    same_bytes = recording.machine.printed;
  }
  FullYearSession<PathPrinterMachine> run;
  PathPrinterMachine& machine = run.machine;
  machine.printer.emplace(destination.string(), destination.parent_path(), host::host_disk());
  double listing_seconds = 0;
  double write_seconds = 0;
  for (auto _ : state) {
    if (to_file) std::filesystem::remove(destination);
    machine.printed_bytes = 0;
    const double listing = seconds_of([&] {
      machine.type(listing_keys);
      recordbook::run_in_working_year(run.session, recordbook::print_listing);
    });
    if (machine.printed_bytes != same_bytes.size()) state.SkipWithError("the listing changed");
    if (to_file) std::filesystem::remove(destination);
    const double write = seconds_of([&] { plain_write(destination, same_bytes); });
    state.SetIterationTime(listing);
    listing_seconds += listing;
    write_seconds += write;
  }
  state.counters["ratio"] = write_seconds > 0 ? listing_seconds / write_seconds : 0;
  state.counters["plain write ms"] =
      benchmark::Counter(write_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["printed bytes"] = static_cast<double>(same_bytes.size());
}
void register_listing_benchmarks() {
  for (const bool to_file : {true, false}) {
    benchmark::RegisterBenchmark(to_file ? "printed listing of all cases to a file"
                                         : "printed listing of all cases to /dev/null",
                                 listing_beside_plain_write, to_file)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace blotbook

int main(int argc, char** argv) {
  // The summary goes with the console report; another --benchmark_format gets its own.
  const bool console_format = std::none_of(argv + 1, argv + argc, [](const char* argument) {
    const std::string_view text = argument;
    return text.starts_with("--benchmark_format=") && text != "--benchmark_format=console";
  });
  blotbook::register_listing_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console_format) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_multiples("plain read of the file",
                             "Times over 32767 records as multiples of the plain read of the file");
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
