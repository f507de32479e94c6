/*
 * Polls the caller's descriptor together with the signal's wake descriptor. A signal seen before
 * the sleep wins over a ready descriptor; when both wake the same poll, ready is returned.
 */
#include "host/descriptor_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "host/terminating_signal.h"

namespace blotbook::host {

DescriptorWait wait_for_descriptor(int descriptor, short events,
                                   std::optional<std::chrono::milliseconds> timeout) {
  using std::chrono::steady_clock;
  const auto deadline = timeout ? steady_clock::now() + *timeout : steady_clock::time_point::max();
  for (;;) {
    // Looked at before the sleep; a signal after the look makes the wake descriptor readable.
    if (terminating_signal() != 0) return DescriptorWait::terminated;
    int wait = -1;
    if (timeout) {
      // Rounded up, since 0.4 ms cut to 0 would make poll return at once and the loop spin until
      // the deadline.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
      // A deadline already past gives 0; a negative wait would make poll sleep without limit.
      wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd watched[2] = {{descriptor, events, 0},
                         {terminating_signal_wake_descriptor(), POLLIN, 0}};
    const int ready = poll(watched, 2, wait);
    if (ready < 0 && errno != EINTR) return DescriptorWait::ready;  // the caller's call says why
    if (ready > 0 && watched[0].revents != 0) return DescriptorWait::ready;
    if (ready == 0 && steady_clock::now() >= deadline) return DescriptorWait::timed_out;
  }
}

}  // namespace blotbook::host
