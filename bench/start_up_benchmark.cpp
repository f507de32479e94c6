// BLOTBOOK beside a bare ncursesw program (bare_curses.cpp), each started on a pseudo-
// terminal of 80 x 25 with BLOTBOOK_SOUND=off: the time from the start to the end of the
// first frame, the proportional memory (Pss) once it waits for the user, and the time from
// a key to the first byte of its answer. Each ratio counter is BLOTBOOK's median over the
// bare program's; the time shown is BLOTBOOK's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/program_on_terminal.h"
#include "testing/temporary_directory.h"

namespace blotbook::bench {
namespace {

using std::chrono::milliseconds;

struct Program {
  std::filesystem::path path;
  // Shown once the program waits for the user: BLOTBOOK's menu, the bare program's screen.
  std::string_view waiting_text;
};

const Program blotbook_program{BLOTBOOK_PROGRAM, "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"};
const Program bare_program{BARE_CURSES_PROGRAM, "BARE CURSES SCREEN"};

// xterm's clear, which curses sends at the start of its first frame.
constexpr std::string_view screen_cleared = "\x1b[2J";
// The first pause this long in the output ends the first frame: BLOTBOOK holds its title
// screen's tone after the cleared screen, the bare program waits for a key.
constexpr milliseconds frame_pause{100};
// Output quiet this long after the waiting text: the screen is complete.
constexpr milliseconds settled{200};
// Right moves BLOTBOOK's menu highlight; the bare program echoes it. Keypad mode's form.
constexpr std::string_view right_key = "\x1bOC";
constexpr int keys_per_run = 30;
constexpr milliseconds limit{30000};

// The directory BLOTBOOK starts in: the settings file of a colour installation.
const testing::TemporaryDirectory& run_directory() {
  static const testing::TemporaryDirectory directory;
  static const bool written = [] {
    directory.write("BLOTBOOK.DEF", "1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n");
    return true;
  }();
  (void)written;
  return directory;
}

double milliseconds_of(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Started and waiting for the user, its screen complete.
bool wait_until_waiting(ProgramOnTerminal& run, const Program& program) {
  return run.wait_for(program.waiting_text, limit) && run.wait_for_quiet(settled, limit);
}

std::optional<double> first_frame_milliseconds(const Program& program) {
  ProgramOnTerminal run(program.path, run_directory().path());
  if (!run.wait_for(screen_cleared, limit) || !run.wait_for_quiet(frame_pause, limit)) {
    return std::nullopt;
  }
  return milliseconds_of(run.last_byte() - run.started());
}

// What a program waiting for the user holds, in kilobytes: its share of every page (Pss),
// the pages it maps (Rss), and the pages no other process maps (private).
struct MemoryUse {
  double proportional = 0;
  double resident = 0;
  double own = 0;
};

std::optional<MemoryUse> waiting_memory(const Program& program, double& waiting_after) {
  ProgramOnTerminal run(program.path, run_directory().path());
  if (!wait_until_waiting(run, program)) return std::nullopt;
  waiting_after = milliseconds_of(run.last_byte() - run.started());
  const auto kilobytes = [&](std::string_view field) {
    return static_cast<double>(run.memory_kilobytes(field));
  };
  return MemoryUse{kilobytes("Pss"), kilobytes("Rss"),
                   kilobytes("Private_Clean") + kilobytes("Private_Dirty")};
}

// A key's answer time, once the answer is complete.
bool key_answer_milliseconds(ProgramOnTerminal& run, std::vector<double>& times) {
  const auto answer = run.answer_time(right_key, limit);
  if (!answer || !run.wait_for_quiet(settled, limit)) return false;
  times.push_back(milliseconds_of(*answer));
  return true;
}

// Both programs run side by side and take their keys in turn, so that what else the machine
// does at a moment weighs on both alike.
bool keys_answered_in_turn(std::vector<double>& blotbook_times, std::vector<double>& bare_times) {
  ProgramOnTerminal blotbook(blotbook_program.path, run_directory().path());
  ProgramOnTerminal bare(bare_program.path, run_directory().path());
  if (!wait_until_waiting(blotbook, blotbook_program) || !wait_until_waiting(bare, bare_program)) {
    return false;
  }
  for (int key = 0; key < keys_per_run; ++key) {
    if (!key_answer_milliseconds(blotbook, blotbook_times) ||
        !key_answer_milliseconds(bare, bare_times)) {
      return false;
    }
  }
  return true;
}

double ratio_of_medians(const std::vector<double>& top, const std::vector<double>& bottom) {
  const double bottom_median = median(bottom);
  return bottom_median > 0 ? median(top) / bottom_median : 0;
}

void report(benchmark::State& state, const std::vector<double>& blotbook,
            const std::vector<double>& bare, const char* unit) {
  state.counters["ratio"] = ratio_of_medians(blotbook, bare);
  state.counters[std::string("blotbook ") + unit] = median(blotbook);
  state.counters[std::string("bare ") + unit] = median(bare);
}

void first_frame(benchmark::State& state) {
  std::vector<double> blotbook;
  std::vector<double> bare;
  for (auto _ : state) {
    const auto blotbook_time = first_frame_milliseconds(blotbook_program);
    const auto bare_time = first_frame_milliseconds(bare_program);
    if (!blotbook_time || !bare_time) {
      state.SkipWithError("no first frame");
      break;
    }
    blotbook.push_back(*blotbook_time);
    bare.push_back(*bare_time);
    state.SetIterationTime(*blotbook_time / 1000);
  }
  report(state, blotbook, bare, "ms");
}
BENCHMARK(first_frame)
    ->Name("start to the end of the first frame")
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The time shown is BLOTBOOK's start to its menu, the title screens' pauses included. Pss
// shares each page among the processes that map it, so it moves with what else runs; the
// ratios of Rss and of private memory are given beside it.
void memory_when_waiting(benchmark::State& state) {
  std::vector<double> blotbook_pss, bare_pss, blotbook_rss, bare_rss, blotbook_own, bare_own;
  for (auto _ : state) {
    double blotbook_waiting_after = 0;
    double bare_waiting_after = 0;
    const auto blotbook = waiting_memory(blotbook_program, blotbook_waiting_after);
    const auto bare = waiting_memory(bare_program, bare_waiting_after);
    if (!blotbook || !bare) {
      state.SkipWithError("the program never waited for a key");
      break;
    }
    blotbook_pss.push_back(blotbook->proportional);
    bare_pss.push_back(bare->proportional);
    blotbook_rss.push_back(blotbook->resident);
    bare_rss.push_back(bare->resident);
    blotbook_own.push_back(blotbook->own);
    bare_own.push_back(bare->own);
    state.SetIterationTime(blotbook_waiting_after / 1000);
  }
  report(state, blotbook_pss, bare_pss, "Pss kB");
  state.counters["Rss ratio"] = ratio_of_medians(blotbook_rss, bare_rss);
  state.counters["private ratio"] = ratio_of_medians(blotbook_own, bare_own);
  state.counters["blotbook private kB"] = median(blotbook_own);
}
BENCHMARK(memory_when_waiting)
    ->Name("Pss at the menu beside the bare screen")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void key_to_answer(benchmark::State& state) {
  std::vector<double> blotbook;
  std::vector<double> bare;
  for (auto _ : state) {
    if (!keys_answered_in_turn(blotbook, bare)) {
      state.SkipWithError("a key was not answered");
      break;
    }
    state.SetIterationTime(median(blotbook) / 1000);
  }
  report(state, blotbook, bare, "ms");
}
BENCHMARK(key_to_answer)
    ->Name("Right key to the first byte of its answer")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace blotbook::bench

BENCHMARK_MAIN();
