#include "screen/toolkit.h"

#include <algorithm>

namespace blotbook::screen {

Adapter probe_adapter(Toolkit& toolkit) {
  // Monochrome (B000h) and colour (B800h) screens are the same memory on this machine.
  const int type = std::clamp(toolkit.machine.adapter_type(), 0, 4);
  return Adapter{static_cast<std::int16_t>(type), toolkit.machine.screen};
}

}  // namespace blotbook::screen
