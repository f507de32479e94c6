/*
 * Passes the console's sounds and shell to the machine and derives date, time of day and pauses
 * from its clock. time_of_day and pause both convert milliseconds to ticks first, so they step
 * together.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "machine/pc_timer.h"

namespace blotbook::console {

void Console::bell() {
  machine_.bell();
}

void Console::tone(int hertz, double ticks) {
  machine_.tone(hertz, ticks);
}

std::string Console::date() {
  const machine::Date today = machine_.clock().today();
  // A listing asks at every page; the text changes once a day.
  if (date_text_.empty() || today.year != date_.year || today.month != date_.month ||
      today.day != date_.day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.month, today.day, today.year);
    date_ = today;
    date_text_ = text;
  }
  return date_text_;
}

double Console::time_of_day() {
  return machine::ticks_of(machine_.clock().milliseconds_since_midnight()) /
         machine::ticks_per_second;
}

// Ends by elapsed ticks, tested again after each idle, which may return early. No key is read
// here. Zero seconds still waits for the next tick, while a negative value returns at once.
void Console::pause(double seconds) {
  const std::int64_t start_ticks =
      machine::ticks_of(machine_.clock().milliseconds_since_midnight());
  const double start = start_ticks / machine::ticks_per_second;
  // The first tick whose time of day lies more than the given seconds after the start.
  const double counted_seconds = std::clamp(seconds, 0.0, 86400.0);
  // Four seconds are about 72.8 ticks: floor gives 72, and one more gives 73, the first tick past
  // them.
  const auto end_tick =
      start_ticks +
      static_cast<std::int64_t>(std::floor(counted_seconds * machine::ticks_per_second)) + 1;
  const std::int64_t end_milliseconds =
      machine::milliseconds_of_ticks(static_cast<double>(end_tick));
  for (;;) {
    const double elapsed = time_of_day() - start;
    // Elapsed time is negative once the clock has started again at midnight.
    if (elapsed > seconds || elapsed < 0) return;
    const std::int64_t now = machine_.clock().milliseconds_since_midnight();
    // Sleeps no further than midnight, and at least 1 ms so the loop cannot spin on a zero
    // timeout.
    const std::int64_t timeout =
        std::max<std::int64_t>(1, std::min(end_milliseconds, machine::day_milliseconds) - now);
    machine_.idle(std::chrono::milliseconds(timeout));
  }
}

bool Console::shell() {
  return machine_.run_interactive_shell();
}

}  // namespace blotbook::console
