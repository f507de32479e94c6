/*
 * Drives the progress line with a clock moved by hand and compares everything a string stream
 * received, so timing is tested without sleeping and each expectation includes the earlier
 * updates.
 */
#include "export/progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace blotbook::exporter {
namespace {

using namespace std::chrono_literals;

struct ManualClock {
  std::chrono::steady_clock::time_point now{};
  Progress::Clock function() {
    // Captures this and reads `now` at each call, so the clock must outlive the Progress holding
    // the function.
    return [this] { return now; };
  }
};

TEST(Progress, ALongExportOnATerminalShowsWhatIsSentAndLeftAndErasesItAtTheEnd) {
  ManualClock clock;
  std::ostringstream stream;
  {
    Progress progress(stream, true, 40000, clock.function());
    progress.advance("ARREST91.DAT", 1000);
    EXPECT_EQ(stream.str(), "");  // too soon to say anything
    clock.now += 600ms;
    progress.advance("ARREST91.DAT", 1000);
    EXPECT_EQ(stream.str(), "\r\x1b[KARREST91.DAT: 2000 of 40000 records sent, 38000 left");
    clock.now += 50ms;
    progress.advance("ARREST91.DAT", 1000);
    EXPECT_EQ(stream.str(), "\r\x1b[KARREST91.DAT: 2000 of 40000 records sent, 38000 left");
    // 110 ms after the update at 600 ms, so past the 100 ms between two; the 1000 records counted
    // silently at 650 ms are in the 3500.
    clock.now += 60ms;
    progress.advance("NEW\x1b[2J/ARREST92.DAT", 500);
    EXPECT_EQ(stream.str(),
              "\r\x1b[KARREST91.DAT: 2000 of 40000 records sent, 38000 left\r\x1b[KNEW\\e[2J/"
              "ARREST92.DAT: 3500 of 40000 records sent, 36500 left");
  }
  EXPECT_TRUE(stream.str().ends_with("left\r\x1b[K"));
}

TEST(Progress, NothingIsWrittenWhenStandardErrorIsNoTerminalOrTheExportIsShort) {
  for (const bool terminal : {false, true}) {
    ManualClock clock;
    std::ostringstream stream;
    {
      Progress progress(stream, terminal, 100, clock.function());
      // On a terminal no time passes, so the first 500 ms are not over.
      if (!terminal) clock.now += 10s;
      progress.advance("ARREST91.DAT", 100);
    }
    EXPECT_EQ(stream.str(), "") << terminal;
  }
}

}  // namespace
}  // namespace blotbook::exporter
