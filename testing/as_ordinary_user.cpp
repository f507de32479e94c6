#include "testing/as_ordinary_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace blotbook::testing {
namespace {

// Becomes the user nobody, his group alone, for good; false when the system refuses.
bool become(const passwd& user) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0;
}

[[noreturn]] void run_in_child(const passwd& user, const std::function<void()>& check) {
  // A check that hangs is ended by the alarm's default action.
  ::alarm(60);
  if (!become(user)) {
    ADD_FAILURE() << "could not become nobody: " << std::strerror(errno);
  } else {
    try {
      check();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the check as nobody threw: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the check as nobody threw";
    }
  }
  std::fflush(nullptr);
  ::_exit(::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace

void as_ordinary_user(const std::filesystem::path& directory, const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  const passwd* const user = ::getpwnam("nobody");
  ASSERT_NE(user, nullptr) << "there is no user nobody";
  ASSERT_EQ(::chown(directory.c_str(), user->pw_uid, user->pw_gid), 0)
      << directory << ": " << std::strerror(errno);
  // Output still buffered would otherwise be written by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork: " << std::strerror(errno);
  if (child == 0) run_in_child(*user, check);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    ASSERT_EQ(errno, EINTR) << "waitpid: " << std::strerror(errno);
  }
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the check as nobody ended on signal " << WTERMSIG(status);
  } else {
    const int exit_status = WEXITSTATUS(status);
    EXPECT_EQ(exit_status, 0) << "the check as nobody failed (its failures are above)";
  }
}

}  // namespace blotbook::testing
