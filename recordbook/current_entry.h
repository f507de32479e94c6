#pragma once

#include <cstdint>
#include <limits>

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Enter alone: the current entry number steps to the next entry. At the largest 16-bit
// number it stays there and answers false, for there is no entry after it — the number
// never wraps round to a negative one.
inline bool step_current_entry(Session& session) {
  if (session.current_entry == std::numeric_limits<std::int16_t>::max()) return false;
  ++session.current_entry;
  return true;
}

}  // namespace blotbook::recordbook
