#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>
#include <vector>

namespace blotbook::host {

// The standard descriptors a child starts with; -1 keeps the program's own.
struct StandardDescriptors {
  int input = -1;
  int output = -1;
  int error = -1;
};

// A child process started; process is -1 when none could be forked.
struct StartedChild {
  pid_t process = -1;
  bool exec_failed = false;  // the child then ends with status 127
};

// Starts the program at `path` in a child process with these arguments (its name first),
// the signals the program changes set back to their default actions and none blocked, and
// returns once the program runs or its exec failed. The caller waits for the child. With
// `own_group` the child leads a process group of its own, so what it starts ends with it.
StartedChild start_child(const std::string& path, const std::vector<std::string>& arguments,
                         const StandardDescriptors& descriptors = {}, bool own_group = false);

// Waits for a child to end: its wait status, or -1 when it cannot be waited for. A
// terminating signal (terminating_signal.h) ends the wait: the child is then ended as
// end_child does, with `ending_signal`, and the status is that of its end.
int wait_for_child(pid_t process, int ending_signal = SIGTERM);

// Ends a child that may still run and gives its wait status: `ending_signal` (to its whole
// group when it leads one), a second to end, then SIGKILL; it is reaped either way.
int end_child(pid_t process, int ending_signal);

}  // namespace blotbook::host
