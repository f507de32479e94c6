#pragma once

#include <sys/types.h>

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
// returns once the program runs or its exec failed. The caller waits for the child.
StartedChild start_child(const std::string& path, const std::vector<std::string>& arguments,
                         const StandardDescriptors& descriptors = {});

// Waits for a child to end: its wait status, or -1 when it cannot be waited for.
int wait_for_child(pid_t process);

}  // namespace blotbook::host
