#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "machine/machine.h"

namespace blotbook::screen {

inline constexpr std::size_t window_pool_bytes = 12288;

// The toolkit's state for one run: the machine it reaches and the window pool (zero at
// start).
struct Toolkit {
  explicit Toolkit(machine::Machine& machine) : machine(machine) {}

  machine::Machine& machine;
  std::array<std::uint8_t, window_pool_bytes> pool{};
};

// What the adapter probe finds: the adapter type code (0-1 monochrome, 2 CGA, 3 EGA,
// 4 VGA) and the text screen memory the adapter shows.
struct Adapter {
  std::int16_t type;
  std::span<std::uint8_t, machine::screen_bytes> memory;
};

// The adapter probe behind SCRWRITE, VIDEOTYPE and the window routines; remembers nothing.
Adapter probe_adapter(Toolkit& toolkit);

}  // namespace blotbook::screen
