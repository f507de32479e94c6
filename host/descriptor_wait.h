#pragma once

#include <chrono>
#include <optional>

namespace blotbook::host {

// How a wait on a descriptor ended.
enum class DescriptorWait { ready, terminated, timed_out };

// Sleeps until `descriptor` shows one of `events` (or an error or hang-up), a terminating
// signal has arrived, or `timeout` has passed (none: no limit). The signal ends the wait at
// any moment, also one between the look at the signal and the sleep: the wait polls the
// terminating signal's wake descriptor beside `descriptor`. A negative descriptor waits for
// the signal or the timeout alone.
DescriptorWait wait_for_descriptor(int descriptor, short events,
                                   std::optional<std::chrono::milliseconds> timeout = {});

}  // namespace blotbook::host
