#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "machine/clock.h"
#include "machine/command_interpreter.h"
#include "machine/disk.h"
#include "machine/host_files.h"
#include "machine/key.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/printer_port.h"
#include "machine/speaker.h"

namespace blotbook::machine {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr std::size_t screen_bytes = screen_rows * screen_columns * 2;

// Byte offset of the character byte of the cell at (row, column), both counted from 1.
constexpr std::size_t cell_offset(int row, int column) {
  return static_cast<std::size_t>((row - 1) * screen_columns * 2 + (column - 1) * 2);
}

// Whether a cell (row, column), both counted from 1, lies on the screen.
constexpr bool on_screen(int row, int column) {
  return row >= 1 && row <= screen_rows && column >= 1 && column <= screen_columns;
}

// Screen memory of blanks in one attribute, as a clear leaves it.
constexpr std::array<std::uint8_t, screen_bytes> blank_screen(std::uint8_t attribute) {
  std::array<std::uint8_t, screen_bytes> screen{};
  for (std::size_t offset = 0; offset < screen_bytes; offset += 2) {
    screen[offset] = ' ';
    screen[offset + 1] = attribute;
  }
  return screen;
}

// The hardware cursor.
struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = true;
};

// The devices a back end hands the machine; they outlive it.
struct Devices {
  Disk& disk;
  Clock& clock;
  Speaker& speaker;
  PrinterPort& printer;
  CommandInterpreter& shell;
};

// The PC that both programs run on. Everything above this layer reaches the screen,
// keyboard, mouse, clock, speaker, printer, command interpreter and disk only through it.
class Machine {
 public:
  // DOS names are relative to the current directory given, on the drives given.
  Machine(Devices devices, std::filesystem::path current_directory, HostFiles::Drives drives)
      : files(devices.disk, std::move(current_directory), std::move(drives)),
        clock_(&devices.clock),
        speaker_(&devices.speaker),
        printer_(&devices.printer),
        shell_(&devices.shell) {}
  virtual ~Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Screen memory: 25 x 80 cells of (character, attribute), row after row.
  std::array<std::uint8_t, screen_bytes> screen = blank_screen(0x07);
  Cursor cursor;
  MouseDriver mouse;
  Keyboard keyboard;
  // DOS names, on the disk.
  const HostFiles files;

  Clock& clock() const { return *clock_; }
  // Where tone() sounds; bell() is always the terminal's.
  Speaker& speaker() const { return *speaker_; }
  PrinterPort& printer() const { return *printer_; }

  // The console wrote on this row (a clear counts as row 1, where its cursor goes), so a
  // 24-row terminal can show the rows being worked on.
  void row_written(int row) { last_written_row_ = row; }
  int last_written_row() const { return last_written_row_; }
  // Whether the program reads the mouse at all; off for a keyboard-only menu.
  void report_mouse(bool on) { mouse_reports_ = on; }
  // Whether the terminal is to report the mouse now: only while the pointer shows, as the
  // menu alone reads it, so that the terminal's own text selection works everywhere else.
  bool mouse_reports() const { return mouse_reports_ && mouse.pointer_shown(); }

  // Adapter type code for VIDEOTYPE: 0-1 monochrome, 2 CGA, 3 EGA, 4 VGA.
  virtual int adapter_type() const = 0;

  // Next key of the keyboard buffer without waiting; none when none is waiting.
  virtual std::optional<Key> read_key() { return keyboard.read(); }

  // Draws screen memory (only what changed); never reads input.
  virtual void present() = 0;

  // Sleeps until a key or mouse event arrives or the timeout passes (no timeout: until
  // input). Presents the screen first. Throws Interrupted after a terminating signal.
  virtual void idle(std::optional<std::chrono::milliseconds> timeout) = 0;

  virtual void bell() = 0;
  // A tone on the speaker, or the bell where it has no sound; holds the program for its
  // duration.
  virtual void tone(int hertz, double ticks) = 0;

  // The command interpreter at its prompt, the terminal handed over until it ends.
  // False when no interpreter could be started.
  bool run_interactive_shell() {
    return hand_over_terminal([this] { return shell_->run_interactive(); });
  }

 protected:
  // Runs a task that has the terminal to itself meanwhile.
  virtual bool hand_over_terminal(const std::function<bool()>& task) { return task(); }
  void use_speaker(Speaker& speaker) { speaker_ = &speaker; }

 private:
  Clock* clock_;
  Speaker* speaker_;
  PrinterPort* printer_;
  CommandInterpreter* shell_;
  int last_written_row_ = 1;
  bool mouse_reports_ = true;
};

}  // namespace blotbook::machine
