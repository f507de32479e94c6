#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "terminal/display.h"
#include "terminal/input_decoder.h"
#include "terminal/signals.h"

struct screen;

namespace blotbook::terminal {

// The PC on a real terminal through ncursesw: screen memory drawn whenever the program
// waits, keys and xterm mouse reports read while it sleeps in poll(2), the speaker of
// BLOTBOOK_SOUND, the host printer port and the user's shell. The terminal is given back by
// restore() or the destructor, with the last screen left on it.
class TerminalMachine : public machine::Machine {
 public:
  // Throws std::runtime_error when standard input and output are not a usable terminal.
  TerminalMachine(machine::Devices devices, std::filesystem::path current_directory,
                  machine::HostFiles::Drives drives);
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  // Mouse reports off, curses ended, the last screen printed; once.
  void restore();

  int adapter_type() const override;
  void present() override;
  void idle(std::optional<std::chrono::milliseconds> timeout) override;
  void bell() override;
  void tone(int hertz, double ticks) override;

 protected:
  // Gives the terminal back as it was for the time of a task (a shell, a stop by Ctrl-Z),
  // then takes it again and redraws everything.
  bool hand_over_terminal(const std::function<bool()>& task) override;

 private:
  void throw_if_interrupted() const;
  // Reads what the terminal sent; true when a key or mouse event came of it.
  bool take_input();
  bool apply(const std::vector<TerminalEvent>& events);
  // Applies queued events up to and including the first press or release, so that the
  // program sees every button change of a click or drag that arrived in one read.
  bool apply_queued();
  // Applies a key or mouse event; true when it pressed or released a button.
  bool changed_a_button(const TerminalEvent& event);
  // Holds the program for a tone; a key typed meanwhile ends the hold and the tone.
  void hold(std::chrono::milliseconds duration);
  // Stops the program like any job at Ctrl-Z, until the shell continues it.
  void suspend();
  // The window title while the program runs, and mouse reports while it reads the mouse:
  // decided once a frame, so hiding the pointer around a repaint changes nothing.
  void claim_terminal();
  void release_terminal();

  TerminalSignals signals_;  // first: in place before curses starts, gone after it ends
  termios original_modes_{};
  ::screen* curses_screen_ = nullptr;
  std::unique_ptr<TerminalDisplay> display_;
  TerminalInputDecoder decoder_;
  std::deque<TerminalEvent> queued_events_;
  bool restored_ = false;
  bool mouse_reports_sent_ = false;
  bool title_set_ = false;
  std::string title_start_;  // the terminal's status line (window title) capability
  std::string title_end_;
};

}  // namespace blotbook::terminal
