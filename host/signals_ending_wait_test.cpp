/*
 * Raises real signals in the test process and follows them through SignalsEndingWait: noted, seen
 * by the wait and the host's calls, then thrown or raised again at the end. OwnAction has to be
 * made before the instance, so that its action is the one saved and put back.
 */
#include "host/signals_ending_wait.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "host/terminating_signal.h"
#include "machine/errors.h"

namespace blotbook::host {
namespace {

// The type a signal handler may write to.
volatile std::sig_atomic_t handled = 0;
extern "C" void handle(int signal_number) {
  handled = signal_number;
}

// The program's own action for a signal while an instance lives, and again after it.
struct OwnAction {
  explicit OwnAction(int signal_number, void (*action)(int) = handle)
      : signal_number(signal_number) {
    handled = 0;
    previous = std::signal(signal_number, action);
  }
  ~OwnAction() { std::signal(signal_number, previous); }
  int signal_number;
  void (*previous)(int);
};

bool readable(int descriptor) {
  // A timeout of 0 only looks and does not block.
  pollfd ready{descriptor, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 1;
}

TEST(SignalsEndingWaitTest, ASignalWakesTheWaitAndIsThrownThenTheOwnActionIsBack) {
  const OwnAction own(SIGTERM);
  {
    const SignalsEndingWait signals;
    const machine::OutsideWait wait = signals.wait({});
    EXPECT_NO_THROW(wait.check());
    EXPECT_FALSE(readable(wait.descriptors.at(0)));
    EXPECT_EQ(terminating_signal(), 0);
    // raise returns only after the handler has run, so the checks below need no waiting.
    std::raise(SIGTERM);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(readable(wait.descriptors.at(0)));
    // The host's own waits see it too.
    EXPECT_EQ(terminating_signal(), SIGTERM);
    EXPECT_EQ(terminating_signal_wake_descriptor(), wait.descriptors.at(0));
    try {
      wait.check();
      ADD_FAILURE() << "not thrown";
    } catch (const machine::Interrupted& interrupted) {
      EXPECT_EQ(interrupted.signal_number, SIGTERM);
    }
  }
  EXPECT_EQ(handled, 0) << "a signal thrown is not raised again";
  EXPECT_EQ(terminating_signal_wake_descriptor(), -1);
  std::raise(SIGTERM);
  EXPECT_EQ(handled, SIGTERM);
}

TEST(SignalsEndingWaitTest, ASignalNeverThrownTakesItsCourseAndAnIgnoredOneStaysIgnored) {
  const OwnAction own(SIGHUP);
  const OwnAction ignored(SIGQUIT, SIG_IGN);
  {
    const SignalsEndingWait signals;
    const machine::OutsideWait wait = signals.wait({});
    // Ignored signals get no handler, so nothing is noted and check stays quiet.
    std::raise(SIGQUIT);
    EXPECT_NO_THROW(wait.check());
    std::raise(SIGHUP);
    EXPECT_EQ(handled, 0);
  }
  // The destructor restored the action first and then raised the noted signal, which therefore
  // reached handle.
  EXPECT_EQ(handled, SIGHUP);
}

}  // namespace
}  // namespace blotbook::host
