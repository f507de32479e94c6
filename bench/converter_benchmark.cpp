// Converting a full old yearly data file beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "converter/conversion.h"
#include "converter/old_record.h"
#include "machine/errors.h"
#include "testing/temporary_directory.h"

namespace {

using blotbook::converter::old_record_size;

constexpr int old_records = 32767;

// One directory holding an old file of 32767 records of printable text.
struct Fixture {
  Fixture() {
    files.current_directory = directory.path();
    std::mt19937 random(1991);
    std::string bytes(old_records * old_record_size, ' ');
    for (char& c : bytes) c = static_cast<char>(' ' + random() % 95);
    directory.write("ARREST91.DAT", bytes);
  }
  blotbook::testing::TemporaryDirectory directory;
  blotbook::machine::HostFiles files;
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

// The same bytes read and written in blocks of the same size, nothing changed.
void copy_file(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> block(4096 * old_record_size);
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
    if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) break;
  }
  ::close(in);
  ::close(out);
}

void BM_Conversion(benchmark::State& state) {
  Fixture& shared = fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(blotbook::converter::Conversion(
                                 shared.files, {"ARREST91.DAT", "ARREST91.TMP", "ARREST91.DAT"})
                                 .convert());
  }
  state.SetBytesProcessed(state.iterations() * old_records * old_record_size);
}
BENCHMARK(BM_Conversion)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  Fixture& shared = fixture();
  const std::string from = (shared.directory.path() / "ARREST91.DAT").string();
  const std::string to = (shared.directory.path() / "ARREST91.CPY").string();
  for (auto _ : state) copy_file(from, to);
  state.SetBytesProcessed(state.iterations() * old_records * old_record_size);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string what =
      "conversion of " + std::to_string(old_records) + " records / plain copy of the same bytes";
  reporter.print_ratio("BM_Conversion", "BM_PlainCopy", what.c_str());
  benchmark::Shutdown();
  return 0;
}
