// Converting a full old yearly data file beside a plain copy of the same bytes; the ratio
// counter gives the conversion's time as a multiple of the copy's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/old_record.h"
#include "machine/errors.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace {

using blotbook::converter::old_record_size;

constexpr int old_records = 32767;

// One directory holding an old file of 32767 records of printable text.
struct Fixture {
  Fixture() {
    std::mt19937 random(1991);
    std::string bytes(old_records * old_record_size, ' ');
    for (char& c : bytes) c = static_cast<char>(' ' + random() % 95);
    directory.write("ARREST91.DAT", bytes);
  }
  blotbook::testing::TemporaryDirectory directory;
  blotbook::machine::HostFiles files = blotbook::testing::files_on_host(directory.path());
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

// The same bytes read and written in blocks of the same size, nothing changed; synced
// before the close when the copy is to reach the disk as the converted file does.
void copy_file(const std::string& from, const std::string& to, bool synced) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> block(4096 * old_record_size);
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
    if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) break;
  }
  if (synced) ::fdatasync(out);
  ::close(in);
  ::close(out);
}

void sync_file(const std::string& path) {
  const int file = ::open(path.c_str(), O_WRONLY);
  ::fdatasync(file);
  ::close(file);
}

double seconds_of(const std::function<void()>& work) {
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The conversion of the full old file, timed beside a plain copy of the same bytes in the
// same directory. The conversion syncs the converted file, so the copy that it is measured
// against (ratio) syncs its copy too; the ratio to a copy left unsynced is shown as well.
// The converted file holds 339/235 of the old bytes, so a synced copy of the converted
// file itself (reading and writing those bytes) shows what the conversion costs beyond
// moving its own bytes.
// The time shown is the conversion's.
void conversion_beside_plain_copy(benchmark::State& state) {
  Fixture& shared = fixture();
  const std::string from = (shared.directory.path() / "ARREST91.DAT").string();
  const std::string to = (shared.directory.path() / "ARREST91.CPY").string();
  const std::string converted = (shared.directory.path() / "ARREST91.TMP").string();
  const std::string converted_copy = (shared.directory.path() / "ARREST91.NEW").string();
  double conversion_seconds = 0;
  double copy_seconds = 0;
  double unsynced_copy_seconds = 0;
  double converted_copy_seconds = 0;
  for (auto _ : state) {
    // A conversion never writes over a temporary file that is there.
    std::filesystem::remove(converted);
    const double conversion = seconds_of([&] {
      benchmark::DoNotOptimize(
          blotbook::converter::Conversion(shared.files,
                                          {"ARREST91.DAT", "ARREST91.TMP", "ARREST91.DAT", {}})
              .convert());
    });
    copy_seconds += seconds_of([&] { copy_file(from, to, true); });
    unsynced_copy_seconds += seconds_of([&] { copy_file(from, to, false); });
    // Untimed: otherwise the next sync of the file system also writes out these bytes.
    sync_file(to);
    converted_copy_seconds += seconds_of([&] { copy_file(converted, converted_copy, true); });
    state.SetIterationTime(conversion);
    conversion_seconds += conversion;
  }
  state.counters["ratio"] = copy_seconds > 0 ? conversion_seconds / copy_seconds : 0;
  state.counters["ratio to an unsynced copy"] =
      unsynced_copy_seconds > 0 ? conversion_seconds / unsynced_copy_seconds : 0;
  state.counters["ratio to a synced copy of the converted bytes"] =
      converted_copy_seconds > 0 ? conversion_seconds / converted_copy_seconds : 0;
  state.counters["plain copy ms"] =
      benchmark::Counter(copy_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(state.iterations() * old_records * old_record_size);
}
BENCHMARK(conversion_beside_plain_copy)
    ->Name("conversion of 32767 old records beside a plain copy")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
