#include "terminal/run_in_terminal.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "machine/errors.h"
#include "terminal/terminal_machine.h"
#include "text/visible_text.h"

namespace blotbook::terminal {
namespace {

constexpr int internal_failure_status = 70;  // EX_SOFTWARE

}  // namespace

int run_in_terminal(std::string_view program_name, const TerminalRun& run,
                    const std::function<int(machine::Machine&)>& program) {
  std::unique_ptr<TerminalMachine> machine;
  const auto say_closing_note = [&] {
    if (machine) run.closing_note();
  };
  // Each line given that is not empty, after the program's name.
  const auto fail = [&](std::initializer_list<std::string_view> lines, int status) {
    if (machine) machine->restore();
    say_closing_note();
    for (const std::string_view message : lines) {
      if (message.empty()) continue;
      const std::string line =
          std::string(program_name) + ": " + text::visible_text(message) + '\n';
      std::fputs(line.c_str(), stderr);
    }
    return status;
  };
  try {
    machine = std::make_unique<TerminalMachine>(run.devices, run.current_directory, run.drives);
    const int status = program(*machine);
    machine->restore();
    say_closing_note();
    return status;
  } catch (const machine::Interrupted& interrupted) {
    if (machine) machine->restore();
    say_closing_note();
    return 128 + interrupted.signal_number;
  } catch (const machine::FatalError& error) {
    // The message once more, below the last screen, with what it concerns.
    std::string line = error.what();
    if (!error.concerning().empty()) line += ": " + error.concerning();
    // The note on a line of its own, as on the screen.
    return fail({line, error.note()}, 1);
  } catch (const std::exception& error) {
    return fail({error.what()}, internal_failure_status);
  } catch (...) {
    return fail({"unexpected failure"}, internal_failure_status);
  }
}

}  // namespace blotbook::terminal
