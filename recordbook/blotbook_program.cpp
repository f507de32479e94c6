/*
 * Keeps the session inside the try block and the console outside it, so a fatal error can still be
 * displayed after the session is destroyed. Only FatalError is caught; other exceptions pass
 * straight to the caller.
 */
#include "recordbook/blotbook_program.h"

#include <exception>
#include <string>

#include "console/console.h"
#include "machine/errors.h"
#include "recordbook/main_loop.h"
#include "recordbook/session.h"
#include "recordbook/start_up.h"
#include "screen/toolkit.h"

namespace blotbook::recordbook {

int run_blotbook(machine::Machine& machine, std::string_view command_line,
                 const DatabaseYears& database_years) {
  console::Console console(machine);
  screen::Toolkit toolkit(machine);
  std::exception_ptr fatal_error;
  std::string fatal_message;
  std::string concerning;
  std::string note;
  try {
    Session session = start_up(console, database_years);
    run_main_loop(session, toolkit, command_line);
    return 0;
  } catch (const machine::FatalError& error) {
    // The session, and with it the data file, is gone before the message shows.
    fatal_error = std::current_exception();
    fatal_message = error.what();
    concerning = error.concerning();
    note = error.note();
  }
  console.show_fatal_error(fatal_message, concerning, note);
  // Reached only through the handler, so the pointer is never null; the caller receives the same
  // exception with its type intact.
  std::rethrow_exception(fatal_error);
}

}  // namespace blotbook::recordbook
