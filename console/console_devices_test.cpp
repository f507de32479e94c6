/*
 * Checks the console's date, clock, pause, sounds and shell against a scripted machine whose date
 * and clock the tests set directly. No test waits in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "machine/pc_timer.h"
#include "testing/scripted_machine.h"

namespace blotbook::console {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t day_milliseconds = 24LL * 3600 * 1000;

class ConsoleDevicesTest : public ::testing::Test {
 protected:
  testing::ScriptedMachine machine;
  Console console{machine};
};

TEST_F(ConsoleDevicesTest, DateIsMonthDayYearWithHyphens) {
  machine.date = {1991, 3, 5};
  EXPECT_EQ(console.date(), "03-05-1991");
  // The second date on the same console shows that the text kept from the first call is replaced.
  machine.date = {2024, 12, 31};
  EXPECT_EQ(console.date(), "12-31-2024");
}

TEST_F(ConsoleDevicesTest, TimeOfDayAdvancesInWholeClockTicks) {
  const double tick = machine::seconds_per_tick;
  // 54 ms is still tick 0 and 55 ms is tick 1; 1000 ms is 18 whole ticks, the fraction dropped.
  const struct {
    std::int64_t milliseconds;
    double seconds;
  } cases[] = {{0, 0.0}, {54, 0.0}, {55, tick}, {1000, 18 * tick}, {36'000'000, 655'433 * tick}};
  for (const auto& c : cases) {
    machine.clock_milliseconds = c.milliseconds;
    EXPECT_DOUBLE_EQ(console.time_of_day(), c.seconds) << c.milliseconds;
  }
}

TEST_F(ConsoleDevicesTest, PauseLastsJustOverItsSecondsAndLeavesKeysWaiting) {
  // One key is there early and the other comes a second into the pause; both must still be
  // waiting, in order, when it ends.
  machine.type("x").wait(1s).key(machine::keys::up);
  const std::int64_t start = machine.clock_milliseconds;
  const double start_time = console.time_of_day();
  console.pause(4);
  EXPECT_GT(console.time_of_day() - start_time, 4.0);
  // The clock counts in ticks of 55 ms, so the pause is within one tick of 4 seconds.
  EXPECT_GT(machine.clock_milliseconds - start, 4000 - 55);
  EXPECT_LT(machine.clock_milliseconds - start, 4000 + 55);
  EXPECT_LT(machine.idle_calls, 10) << "the pause sleeps instead of spinning";
  EXPECT_EQ(console.key_poll(), 'x');
  EXPECT_EQ(console.key_poll(), machine::keys::up);
}

TEST_F(ConsoleDevicesTest, PauseEndsAtMidnight) {
  // Two seconds before midnight, a pause of four must stop at the wrap, so the clock reads nearly
  // zero instead of about 2000 ms.
  machine.clock_milliseconds = day_milliseconds - 2000;
  console.pause(4);
  EXPECT_LT(machine.clock_milliseconds, 100);
}

TEST_F(ConsoleDevicesTest, SoundsAndShellGoToTheMachine) {
  console.bell();
  console.tone(400, 10);
  EXPECT_EQ(machine.bells, 1);
  EXPECT_EQ(machine.tones, (std::vector<testing::ScriptedMachine::Tone>{{400, 10}}));
  EXPECT_TRUE(console.shell());
  EXPECT_EQ(machine.shells_run, 1);
  // The same call must now report that no shell could be started.
  machine.shell_available = false;
  EXPECT_FALSE(console.shell());
}

}  // namespace
}  // namespace blotbook::console
