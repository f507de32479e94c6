#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/machine.h"
#include "terminal/screen_placement.h"

namespace blotbook::testing {

// The scripted machine ran out of script while the program waited for input.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("script exhausted") {}
};

// The machine of the tests: keys and mouse actions from a script, a virtual clock, and
// records of what was sounded, printed and run. Each wait of the program delivers the
// next scripted event; when the script is exhausted while the program waits for input
// with no deadline, it throws ScriptExhausted, ending the run.
class ScriptedMachine : public machine::Machine {
 public:
  struct Tone {
    int hertz;
    double ticks;
    bool operator==(const Tone&) const = default;
  };

  // On the host's disk, DOS names relative to the current directory, with no drives.
  ScriptedMachine();
  // On a disk, DOS names relative to a directory of it, on the drives given.
  ScriptedMachine(machine::Disk& disk, std::filesystem::path current_directory,
                  machine::HostFiles::Drives drives = {});

  // The script. Each character of a text is one key; key() takes one key as given
  // (keys::up ...). Mouse positions are terminal rows and columns counted from 1, the
  // same as screen ones on a terminal of 80 x 25.
  ScriptedMachine& type(std::string_view text);
  ScriptedMachine& key(machine::Key key);
  ScriptedMachine& press(int row, int column, int button = 0);
  ScriptedMachine& move(int row, int column);
  ScriptedMachine& release(int row, int column, int button = 0);
  ScriptedMachine& click(int row, int column);
  // The next event arrives only after this much time on the virtual clock.
  ScriptedMachine& wait(std::chrono::milliseconds duration);
  bool script_exhausted() const { return script_.empty(); }

  // Machine.
  int adapter_type() const override { return adapter; }
  // Counts the frame; with a journal, logs the screen when it changed since the last.
  void present() override;
  void idle(std::optional<std::chrono::milliseconds> timeout) override;
  void bell() override { ++bells; }
  void tone(int hertz, double ticks) override;

  // The printer port: bytes are recorded, or the printer failure raised.
  virtual void printer_write(std::string_view bytes);
  virtual void printer_finish();
  // Tones go to this speaker too (a WAV file, the sound server), not only to the records.
  void sound_through(machine::Speaker& speaker) { use_speaker(speaker); }

  // Settings of the run.
  int adapter = 4;
  machine::Date date;
  std::int64_t clock_milliseconds = 10 * 3600 * 1000;  // 10:00:00
  std::optional<std::string> printer_failure;          // device error raised on write
  std::string printer_destination_text = "/spool/BLOTBOOK.PRN";
  bool shell_available = true;
  int terminal_rows = machine::screen_rows;
  int terminal_columns = machine::screen_columns;
  // A run that keeps waiting with deadlines this long after its script ended is stuck.
  std::int64_t stuck_after_milliseconds = 3600LL * 1000;

  // Records of the run.
  int bells = 0;
  std::vector<Tone> tones;
  std::string printed;                  // every byte sent to the printer
  std::vector<std::string> print_jobs;  // the finished listings
  int shells_run = 0;
  std::int64_t idle_calls = 0;
  // The first screen row the terminal showed, each time it changed at a draw.
  std::vector<int> first_rows_shown;
  // Whether the terminal reported the mouse, each time that changed at a draw.
  std::vector<bool> mouse_reports_shown;

  // Where the screen stands on the terminal now.
  terminal::ScreenPlacement placement() const;
  int frames = 0;
  // Each drawn screen that differs from the one before as "frame" and its dump, in order
  // with the entries of others (a disk's syncs).
  std::vector<std::string>* journal = nullptr;

  // Screen memory as 25 lines of characters (code page 437 bytes), and one cell.
  std::string row_text(int row) const;
  std::string text(int row, int column, int length) const;
  std::string screen_dump() const;
  std::uint8_t character(int row, int column) const;
  std::uint8_t attribute(int row, int column) const;
  // All 25 rows of attribute bytes, two hex digits a cell, for readable failures.
  std::string attribute_dump() const;

 private:
  struct MouseEvent {
    enum class Kind { move, press, release } kind;
    int row, column, button;
  };
  struct Wait {
    std::chrono::milliseconds duration;
  };
  using Step = std::variant<machine::Key, MouseEvent, Wait>;

  // The devices of the run, reading the settings above and recording into the records.
  struct VirtualClock : machine::Clock {
    explicit VirtualClock(ScriptedMachine& machine) : machine(machine) {}
    std::int64_t milliseconds_since_midnight() override { return machine.clock_milliseconds; }
    machine::Date today() override { return machine.date; }
    ScriptedMachine& machine;
  };
  struct RecordingPrinter : machine::PrinterPort {
    explicit RecordingPrinter(ScriptedMachine& machine) : machine(machine) {}
    void write(std::string_view bytes) override { machine.printer_write(bytes); }
    void finish() override { machine.printer_finish(); }
    std::string destination() const override { return machine.printer_destination_text; }
    ScriptedMachine& machine;
  };
  struct CountingShell : machine::CommandInterpreter {
    explicit CountingShell(ScriptedMachine& machine) : machine(machine) {}
    bool run_interactive() override;
    ScriptedMachine& machine;
  };

  void advance(std::int64_t milliseconds);
  void apply(const Step& step);

  VirtualClock clock_{*this};
  RecordingPrinter printer_{*this};
  CountingShell shell_{*this};
  machine::SilentSpeaker silent_;
  std::deque<Step> script_;
  std::string current_job_;
  std::int64_t elapsed_after_script_ = 0;
  std::string last_frame_;
};

}  // namespace blotbook::testing
