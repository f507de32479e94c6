/*
 * Carries out the basic screen, mouse and timer requests on the machine behind the toolkit. Screen
 * writes go straight into the adapter's memory, two bytes a cell with the character first and its
 * attribute second. Waiting compares readings of the machine's clock and idles between them.
 */
#include "screen/primitives.h"

#include <algorithm>
#include <chrono>

#include "machine/pc_timer.h"

namespace blotbook::screen {
namespace {

std::uint16_t tick_count(machine::Machine& machine) {
  return static_cast<std::uint16_t>(
      machine::ticks_of(machine.clock().milliseconds_since_midnight()));
}

// Time from now until the tick count next moves on.
std::chrono::milliseconds until_next_tick(std::int64_t milliseconds_since_midnight) {
  const std::int64_t next_tick = machine::ticks_of(milliseconds_since_midnight) + 1;
  const std::int64_t next_tick_at = machine::milliseconds_of_ticks(static_cast<double>(next_tick));
  // At 1000 ms, with the next tick at 1044, this gives 44. The floor of 1 keeps a wait from being
  // zero or negative.
  return std::chrono::milliseconds(
      std::max<std::int64_t>(1, next_tick_at - milliseconds_since_midnight));
}

}  // namespace

void MOUSECALL(Toolkit& toolkit, std::int16_t& function, std::int16_t& b, std::int16_t& c,
               std::int16_t& d, std::int16_t& enabled) {
  if (enabled == 0) return;
  toolkit.machine.mouse.call(function, b, c, d);
}

void SCRWRITE(Toolkit& toolkit, std::string& text, std::int16_t& row, std::int16_t& column,
              std::int16_t& attribute) {
  if (text.empty()) return;
  const auto memory = probe_adapter(toolkit).memory;
  std::int64_t offset = static_cast<std::int64_t>(row - 1) * machine::screen_columns * 2 +
                        static_cast<std::int64_t>(column - 1) * 2;
  // Cells before the screen are skipped but still use up a character: from row 0, column 80 the
  // offset is -2, so the second character lands in the first cell.
  for (const char character : text) {
    if (offset >= static_cast<std::int64_t>(machine::screen_bytes)) return;
    if (offset >= 0) {
      memory[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(character);
      memory[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(attribute);
    }
    offset += 2;
  }
}

void VIDEOTYPE(Toolkit& toolkit, std::int16_t& type) {
  type = probe_adapter(toolkit).type;
}

void TICKWAIT(Toolkit& toolkit, std::int16_t& ticks) {
  machine::Machine& machine = toolkit.machine;
  const auto wanted = static_cast<std::uint16_t>(ticks);
  const std::uint16_t first = tick_count(machine);
  while (true) {
    const std::int64_t now = machine.clock().milliseconds_since_midnight();
    const auto count = static_cast<std::uint16_t>(machine::ticks_of(now));
    // The difference is taken in 16 bits, so a count passing from 65535 to 0 still counts as one
    // tick.
    if (static_cast<std::uint16_t>(count - first) >= wanted) return;
    machine.idle(until_next_tick(now));
  }
}

void set_attribute(Toolkit& toolkit, int row, int column, int attribute) {
  if (!machine::on_screen(row, column)) return;
  probe_adapter(toolkit).memory[machine::cell_offset(row, column) + 1] =
      static_cast<std::uint8_t>(attribute);
}

}  // namespace blotbook::screen
