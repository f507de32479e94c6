#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "machine/machine.h"

namespace blotbook::terminal {

// What a run on the terminal needs besides the program: its devices, where DOS names
// start, and what to say on standard error once the terminal is back.
struct TerminalRun {
  machine::Devices devices;
  std::filesystem::path current_directory;
  machine::HostFiles::Drives drives;
  std::function<void()> closing_note = [] {};
};

// Runs a program on the terminal machine and gives back its exit status; the terminal is
// restored, with the last screen left on it, on every way out, and the closing note said
// after it. A terminating signal or Ctrl-C gives 128 + the signal's number; the fatal
// error stop 1, and any other failure 70, each with its message, and what it concerns,
// as the last line on standard error.
int run_in_terminal(std::string_view program_name, const TerminalRun& run,
                    const std::function<int(machine::Machine&)>& program);

}  // namespace blotbook::terminal
