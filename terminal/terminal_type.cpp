/*
 * Looks up the TERM entry before curses starts, so that an unusable type ends in an exception
 * whose message names it.
 */
#include "terminal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace blotbook::terminal {
namespace {

constexpr const char* suggested_terminal = " (try TERM=xterm-256color)";

std::string terminal_name() {
  const char* name = std::getenv("TERM");
  return name != nullptr && *name != '\0' ? name : "(TERM not set)";
}

bool has_string(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

}  // namespace

std::string unusable_terminal_message() {
  return "cannot use the terminal type " + terminal_name() + suggested_terminal;
}

void refuse_unusable_terminal() {
  int error = 0;
  // With an error pointer passed, setupterm returns its failure instead of printing a message and
  // exiting.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    throw std::runtime_error(unusable_terminal_message());
  }
  const bool addressable = has_string("cup");
  // The answer about "cup" is taken before this frees the entry.
  del_curterm(cur_term);
  cur_term = nullptr;
  if (!addressable) {
    throw std::runtime_error("cannot use the terminal type " + terminal_name() +
                             ": it cannot place the cursor" + suggested_terminal);
  }
}

}  // namespace blotbook::terminal
