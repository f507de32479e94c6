#pragma once

#include <termios.h>

#include <string>

namespace blotbook::terminal {

// The program's signal handling while it owns the terminal. INT, TERM, HUP, QUIT and
// TSTP are only noted, for the wait to see (the curses library's own handlers would end the
// program without closing its files); the first four also interrupt a blocked call, which
// then asks arrived() and ends the program its normal way. A crash signal first puts the terminal
// back with a reset text prepared in advance, then takes its course. XFSZ is ignored, so a write
// past a file-size limit fails like one to a full disk. One instance at a time.
class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Becomes readable when a terminating signal arrives, to wake a sleeping poll; -1 while no
  // instance is.
  static int wake_descriptor();
  // The first terminating signal that arrived, 0 while none has; for any blocked call to ask.
  static int arrived();
  // Whether a stop (SIGTSTP) was asked for since the last call; the wait then stops the
  // program itself, with the terminal given back first.
  bool take_stop_request();
  // Stops the process group as SIGTSTP's own action does; returns once it is continued.
  void stop_process();

  // What a crash writes to the terminal, and the terminal modes it restores.
  void prepare_crash_reset(const std::string& reset_text, const termios& modes);
};

}  // namespace blotbook::terminal
