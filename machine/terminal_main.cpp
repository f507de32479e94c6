/*
 * Runs the program on a TerminalMachine and turns each way it can end into an exit status. The
 * terminal is restored before anything goes to standard error, so that the text lands on the
 * ordinary screen. The note about the spool file comes before an error message, which keeps the
 * message last.
 */
#include "machine/terminal_main.h"

#include <iostream>
#include <memory>

#include "machine/errors.h"
#include "machine/terminal_machine.h"

namespace blotbook::machine {
namespace {

constexpr int internal_failure_status = 70;  // EX_SOFTWARE

}  // namespace

int run_in_terminal(std::string_view program_name, const std::function<int(Machine&)>& program) {
  // Declared outside the try block so that the handlers can still restore it; it stays null when
  // the constructor throws, and the helpers check for that.
  std::unique_ptr<TerminalMachine> machine;
  // Where listings went when nobody chose a printer: said once the terminal is back.
  const auto tell_spool_file = [&] {
    if (!machine) return;
    if (const auto spool_file = machine->spool_file_used()) {
      std::cerr << program_name << ": printed listings are in " << spool_file->string() << '\n';
    }
  };
  const auto fail = [&](std::string_view message, int status) {
    if (machine) machine->restore();
    tell_spool_file();
    std::cerr << program_name << ": " << message << '\n';
    return status;
  };
  try {
    machine = std::make_unique<TerminalMachine>();
    const int status = program(*machine);
    machine->restore();
    tell_spool_file();
    return status;
  } catch (const Interrupted& interrupted) {
    if (machine) machine->restore();
    tell_spool_file();
    // For example, SIGINT is signal 2 and gives 130.
    return 128 + interrupted.signal_number;
  } catch (const FatalError& error) {
    // The message once more, below the last screen, with what it concerns.
    std::string line = error.what();
    if (!error.concerning().empty()) line += ": " + error.concerning();
    return fail(line, 1);
  } catch (const std::exception& error) {
    return fail(error.what(), internal_failure_status);
  } catch (...) {
    return fail("unexpected failure", internal_failure_status);
  }
}

}  // namespace blotbook::machine
