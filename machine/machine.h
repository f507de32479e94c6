#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/host_files.h"
#include "machine/key.h"
#include "machine/mouse_driver.h"
#include "machine/pc_timer.h"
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

struct Date {
  int year = 1991;
  int month = 3;
  int day = 15;
};

// The PC that both programs run on. Everything above this layer reaches the screen,
// keyboard, mouse, clock, speaker, printer, command interpreter and disk only through it.
class Machine {
 public:
  virtual ~Machine() = default;

  // Screen memory: 25 x 80 cells of (character, attribute), row after row.
  std::array<std::uint8_t, screen_bytes> screen = blank_screen(0x07);
  Cursor cursor;
  // The row the console wrote last (a clear counts as row 1, where its cursor goes), so a
  // 24-row terminal can show the rows being worked on.
  int last_written_row = 1;
  MouseDriver mouse;
  // Whether the terminal reports the mouse; off for a keyboard-only menu, so the
  // terminal's own text selection works.
  bool mouse_reports = true;
  HostFiles files;
  // Where tone() sounds; bell() is always the terminal's.
  Speaker speaker;

  // Adapter type code for VIDEOTYPE: 0-1 monochrome, 2 CGA, 3 EGA, 4 VGA.
  virtual int adapter_type() const = 0;

  // Next key of the keyboard buffer without waiting; none when none is waiting.
  virtual std::optional<Key> read_key() = 0;

  // Draws screen memory (only what changed); never reads input.
  virtual void present() = 0;

  // Sleeps until a key or mouse event arrives or the timeout passes (no timeout: until
  // input). Presents the screen first. Throws Interrupted after a terminating signal.
  virtual void idle(std::optional<std::chrono::milliseconds> timeout) = 0;

  // Time of day on the machine's clock, milliseconds since midnight.
  virtual std::int64_t milliseconds_since_midnight() = 0;
  virtual Date today() = 0;

  virtual void bell() = 0;
  // A tone on the speaker, or the bell where it has no sound; holds the program for its
  // duration.
  virtual void tone(int hertz, double ticks) = 0;

  // Printer port: bytes of one listing; finish ends the listing (one print job).
  // A failing destination throws FatalError with the matching device error.
  virtual void printer_write(std::string_view bytes) = 0;
  virtual void printer_finish() = 0;
  // Where the printer port's listings go, for the user to read.
  virtual std::string printer_destination() const = 0;

  // The command interpreter at its prompt, the terminal handed over until it ends.
  // False when no interpreter could be started.
  virtual bool run_interactive_shell() = 0;
};

}  // namespace blotbook::machine
