/*
 * Runs real programs through start_child and checks the wait status that wait_for_child brings
 * back, so it needs a Linux host with /proc and the usual tools in /bin. The first two tests let
 * the child end by itself and look at how it was started. The last two send a terminating signal
 * around the wait and look at how the child was ended and how soon.
 */
#include "host/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include "host/signals_ignored.h"
#include "testing/temporary_directory.h"
#include "testing/terminating_signal_soon.h"

namespace blotbook::host {
namespace {

TEST(ChildProcess, TellsWhetherTheProgramCouldBeExecuted) {
  struct Case {
    const char* path;
    bool exec_failed;
    int exit_status;
  };
  for (const Case& test :
       {Case{"/bin/true", false, 0}, Case{"/blotbook/no/such/program", true, 127}}) {
    SCOPED_TRACE(test.path);
    // A failed exec still gives a process, since the fork succeeded; that child must be waited for
    // like the other.
    const StartedChild child = start_child(test.path, {"program"});
    ASSERT_GT(child.process, 0);
    EXPECT_EQ(child.exec_failed, test.exec_failed);
    const int status = wait_for_child(child.process);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), test.exit_status);
  }
}

TEST(ChildProcess, ChildGetsTheDefaultSignalActionsNoneBlockedAndTheOutputGiven) {
  testing::TemporaryDirectory directory;
  const std::string out = (directory.path() / "status").string();
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(output, 0);
  // Ignored signals and the blocked mask both pass through fork and exec, so grep would inherit
  // them if the child did not reset them.
  const SignalsIgnored ignored{SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  const StartedChild child = start_child(
      "/bin/grep", {"grep", "-E", "^Sig(Blk|Ign):", "/proc/self/status"}, {.output = output});
  // Put back before the assertions, which may leave the test early.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ::close(output);
  ASSERT_GT(child.process, 0);
  ASSERT_EQ(wait_for_child(child.process), 0);
  // The masks in /proc are hexadecimal: none blocked, none of the six ignored here.
  const std::string status = directory.read("status");
  EXPECT_EQ(std::stoull(status.substr(status.find("SigBlk:") + 7), nullptr, 16), 0U);
  const unsigned long long ignored_signals =
      std::stoull(status.substr(status.find("SigIgn:") + 7), nullptr, 16);
  for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
    // Signal n is bit n - 1: SIGTERM, 15, is tested with 0x4000.
    EXPECT_EQ(ignored_signals & (1ULL << (signal_number - 1)), 0U) << signal_number;
  }
}

TEST(ChildProcess, ATerminatingSignalEndsTheWaitWithTheChildAskedToEndThenKilled) {
  using namespace std::chrono_literals;
  struct Case {
    const char* command;
    int ended_by;
    std::chrono::milliseconds at_least;  // a child that ignores SIGTERM gets its second
  };
  // With exec the shell becomes sleep, so the signal reaches sleep itself; an ignored SIGTERM
  // stays ignored across that exec, which leaves only SIGKILL after the 1000 ms grace.
  for (const Case& test : {Case{"exec sleep 100000", SIGTERM, 0ms},
                           Case{"trap '' TERM; exec sleep 100000", SIGKILL, 1000ms}}) {
    SCOPED_TRACE(test.command);
    const StartedChild child = start_child("/bin/sh", {"sh", "-c", test.command});
    ASSERT_GT(child.process, 0);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    {
      const testing::TerminatingSignalSoon signal;
      status = wait_for_child(child.process);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), test.ended_by);
    EXPECT_GE(waited, test.at_least);
    EXPECT_LT(waited, test.at_least + 1s);
    // A child still running would give 0 and an unreaped one its process id; -1 means there is no
    // such child left.
    EXPECT_EQ(waitpid(child.process, nullptr, WNOHANG), -1) << "the child was not reaped";
  }
}

// A signal at any moment around the wait, also between its look at the signal and its sleep,
// ends it: the child that never ends is ended, and no wait lasts until a second signal.
TEST(ChildProcess, ASignalAtAnyMomentAroundTheWaitEndsItAtOnce) {
  using namespace std::chrono_literals;
  // The fixed seed repeats the same series of delays in each run of the test.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> delay_microseconds(1, 200);
  std::chrono::steady_clock::duration longest{};
  for (int run = 0; run < 1000; ++run) {
    const StartedChild child = start_child("/bin/sleep", {"sleep", "1000"});
    ASSERT_GT(child.process, 0);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    {
      const testing::TerminatingSignalSoon signal(
          std::chrono::microseconds{delay_microseconds(random)});
      status = wait_for_child(child.process);
    }
    // Only the slowest run is kept, so one slow wait among the 1000 is enough to fail the limit
    // below.
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
    ASSERT_EQ(WTERMSIG(status), SIGTERM) << "run " << run;
  }
  EXPECT_LT(longest, 1s);
}

}  // namespace
}  // namespace blotbook::host
