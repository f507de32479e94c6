/*
 * Clears the screen, runs the console's command interpreter, and shows a message for one pause if
 * it cannot be started.
 */
#include "recordbook/shell.h"

#include "recordbook/operation_screen.h"

namespace blotbook::recordbook {

void shell(Session& session) {
  console::Console& console = session.console;
  console.clear();
  console.bell();
  if (!console.shell()) {
    console.write("Cannot start the command interpreter");
    pause(session.console);
  }
  console.clear();
  console.bell();
}

}  // namespace blotbook::recordbook
