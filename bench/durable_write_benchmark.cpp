// One durable record write (pwrite and fdatasync) beside a plain pwrite of the same record:
// what the sync before each acknowledgment costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/ratio_reporter.h"
#include "host/host_disk.h"
#include "records/case_record.h"
#include "testing/temporary_directory.h"

namespace {

using blotbook::machine::DiskError;
using blotbook::records::record_size;

// Records written in turn, so the writes are spread over a small file as cases are.
constexpr int records_in_turn = 100;

void write_records(benchmark::State& state, bool durable) {
  blotbook::testing::TemporaryDirectory directory;
  blotbook::host::HostDisk disk;
  const auto opened =
      disk.open(directory.path() / "ARREST91.DAT", blotbook::machine::OpenMode::update);
  if (opened.error != DiskError::none) {
    state.SkipWithError("the data file cannot be opened");
    return;
  }
  const std::string record(record_size, 'Y');
  int number = 0;
  // The pwrite's own share of each durable write: the counter of how much the sync adds.
  std::chrono::steady_clock::duration writing{}, whole{};
  for (auto _ : state) {
    const auto offset = static_cast<std::uint64_t>(number) * record_size;
    const auto start = std::chrono::steady_clock::now();
    const bool written = disk.write_at(opened.handle, offset, record) == DiskError::none;
    const auto after_write = std::chrono::steady_clock::now();
    if (!written || (durable && disk.sync(opened.handle) != DiskError::none)) {
      state.SkipWithError("the write failed");
      break;
    }
    writing += after_write - start;
    whole += std::chrono::steady_clock::now() - start;
    number = (number + 1) % records_in_turn;
  }
  if (durable && writing.count() > 0) {
    state.counters["durable/own pwrite"] =
        static_cast<double>(whole.count()) / static_cast<double>(writing.count());
  }
  disk.close(opened.handle);
}

void BM_DurableRecordWrite(benchmark::State& state) {
  write_records(state, true);
}
BENCHMARK(BM_DurableRecordWrite)->Unit(benchmark::kMicrosecond);

void BM_PlainRecordWrite(benchmark::State& state) {
  write_records(state, false);
}
BENCHMARK(BM_PlainRecordWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("BM_DurableRecordWrite", "BM_PlainRecordWrite",
                       "durable record write (pwrite + fdatasync) / plain pwrite");
  benchmark::Shutdown();
  return 0;
}
