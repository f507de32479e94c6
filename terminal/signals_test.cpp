/*
 * Runs the write in a forked child, so that the lowered limit, the changed signal actions and a
 * possible death by signal stay out of the test process.
 */
#include "terminal/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace blotbook::terminal {
namespace {

// A file-size limit makes a write fail like a full disk instead of killing the program.
TEST(TerminalSignalsTest, WritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const TerminalSignals signals;
    const rlimit limit{1024, 1024};
    std::FILE* file = std::tmpfile();
    if (file == nullptr || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const std::string bytes(2048, 'x');
    // The limit is 1024 bytes, so the first write of 2048 is cut short at 1024 and the second,
    // starting at the limit, fails.
    const ssize_t first = write(fileno(file), bytes.data(), bytes.size());
    const ssize_t second = write(fileno(file), bytes.data(), bytes.size());
    // Exit status 2 means the setup failed, 3 that the writes went otherwise.
    _exit(first == 1024 && second < 0 && errno == EFBIG ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace blotbook::terminal
