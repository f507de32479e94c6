#pragma once

#include <string>
#include <vector>

namespace blotbook::testing {

struct HostCommandResult {
  int exit_status;  // 127 when the program was not found
  std::string output;
};

// Runs a program found on PATH with these arguments (no shell), standard input empty,
// and returns its exit status and standard output; its standard error is the test's.
HostCommandResult run_host_command(const std::vector<std::string>& arguments);

}  // namespace blotbook::testing
