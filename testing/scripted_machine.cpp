/*
 * Runs a program against a script instead of a person. The script methods queue steps and return
 * the machine so that calls chain; when the program waits, idle() first records the screen through
 * present() and then takes one step, or part of a wait, from the front. Time passes by adding to
 * the clock in advance(), not by sleeping. With the script used up, ScriptExhausted thrown from
 * idle() unwinds the program, and run_program() turns it into an ending.
 */
#include "testing/scripted_machine.h"

#include <cstdio>
#include <utility>

#include "host/host_disk.h"
#include "machine/errors.h"
#include "machine/pc_timer.h"

namespace blotbook::testing {

ScriptedMachine::ScriptedMachine()
    : ScriptedMachine(host::host_disk(), std::filesystem::current_path()) {}

ScriptedMachine::ScriptedMachine(machine::Disk& disk, std::filesystem::path current_directory,
                                 machine::HostFiles::Drives drives)
    : Machine(machine::Devices{disk, clock_, silent_, printer_, shell_},
              std::move(current_directory), std::move(drives)) {}

ScriptedMachine& ScriptedMachine::type(std::string_view text) {
  for (const char c : text) script_.push_back(machine::Key(c));
  return *this;
}

ScriptedMachine& ScriptedMachine::key(machine::Key key) {
  script_.push_back(key);
  return *this;
}

ScriptedMachine& ScriptedMachine::press(int row, int column, int button) {
  script_.push_back(MouseEvent{MouseEvent::Kind::press, row, column, button});
  return *this;
}

ScriptedMachine& ScriptedMachine::move(int row, int column) {
  script_.push_back(MouseEvent{MouseEvent::Kind::move, row, column, 0});
  return *this;
}

ScriptedMachine& ScriptedMachine::release(int row, int column, int button) {
  script_.push_back(MouseEvent{MouseEvent::Kind::release, row, column, button});
  return *this;
}

ScriptedMachine& ScriptedMachine::click(int row, int column) {
  return press(row, column).release(row, column);
}

ScriptedMachine& ScriptedMachine::wait(std::chrono::milliseconds duration) {
  script_.push_back(Wait{duration});
  return *this;
}

// A Wait matches neither branch and does nothing here; idle() deals with it before calling this.
void ScriptedMachine::apply(const Step& step) {
  if (const auto* key = std::get_if<machine::Key>(&step)) {
    keyboard.push(*key);
  } else if (const auto* mouse_event = std::get_if<MouseEvent>(&step)) {
    const terminal::Cell at{mouse_event->row, mouse_event->column};
    switch (mouse_event->kind) {
      case MouseEvent::Kind::move:
        terminal::mouse_move(mouse, placement(), at);
        break;
      case MouseEvent::Kind::press:
        terminal::mouse_press(mouse, placement(), mouse_event->button, at);
        break;
      case MouseEvent::Kind::release:
        terminal::mouse_release(mouse, placement(), mouse_event->button, at);
        break;
    }
  }
}

// Worked out afresh for each use, since it depends on the cursor and the last written row, which
// the program can change between steps.
terminal::ScreenPlacement ScriptedMachine::placement() const {
  return terminal::place_screen(terminal_rows, terminal_columns, cursor.row, last_written_row());
}

void ScriptedMachine::present() {
  ++frames;
  const int first_row = placement().first_row;
  if (first_rows_shown.empty() || first_rows_shown.back() != first_row) {
    first_rows_shown.push_back(first_row);
  }
  const bool reports = mouse_reports();
  // The list starts only once reports are on, so an empty list means they were off in each frame:
  // off, off, on, on, off leaves true, false.
  if (mouse_reports_shown.empty() ? reports : mouse_reports_shown.back() != reports) {
    mouse_reports_shown.push_back(reports);
  }
  if (journal == nullptr) return;
  std::string frame = "frame\n" + screen_dump();
  // Compared only with the last frame logged, so a screen that comes back after a different one is
  // logged again.
  if (frame == last_frame_) return;
  journal->push_back(frame);
  last_frame_ = std::move(frame);
}

void ScriptedMachine::idle(std::optional<std::chrono::milliseconds> timeout) {
  ++idle_calls;
  present();
  if (script_.empty()) {
    // A wait without a deadline can never end now, since no input is left.
    if (!timeout) throw ScriptExhausted();
    // Timed waits still run out, so a closing pause can finish; the sum stops a program that loops
    // on them for ever.
    elapsed_after_script_ += timeout->count();
    if (elapsed_after_script_ > stuck_after_milliseconds) throw ScriptExhausted();
    advance(timeout->count());
    return;
  }
  if (auto* wait_step = std::get_if<Wait>(&script_.front())) {
    // A wait of 1000 ms met by timeouts of 300 ms is used up as 300, 300, 300 and then 100, the
    // last call returning early. A timeout equal to what is left removes the step as well.
    if (timeout && *timeout < wait_step->duration) {
      advance(timeout->count());
      wait_step->duration -= *timeout;
      return;
    }
    advance(wait_step->duration.count());
    script_.pop_front();
    return;
  }
  apply(script_.front());
  script_.pop_front();
}

void ScriptedMachine::advance(std::int64_t milliseconds) {
  clock_milliseconds += milliseconds;
  if (clock_milliseconds >= machine::day_milliseconds) {
    clock_milliseconds %= machine::day_milliseconds;
    ++date.day;  // good enough for a test clock: days never reach a month's end here
  }
}

void ScriptedMachine::tone(int hertz, double ticks) {
  tones.push_back({hertz, ticks});
  if (!speaker().sound(hertz, ticks)) ++bells;
  advance(machine::milliseconds_of_ticks(ticks));
}

void ScriptedMachine::printer_write(std::string_view bytes) {
  // Thrown before anything is kept, so the refused bytes reach neither printed nor the current
  // job.
  if (printer_failure) throw machine::FatalError(*printer_failure);
  printed += bytes;
  current_job_ += bytes;
}

void ScriptedMachine::printer_finish() {
  if (!current_job_.empty()) print_jobs.push_back(std::move(current_job_));
  // Needed even after the move, which leaves the string in an unspecified state.
  current_job_.clear();
}

bool ScriptedMachine::CountingShell::run_interactive() {
  if (!machine.shell_available) return false;
  ++machine.shells_run;
  return true;
}

std::uint8_t ScriptedMachine::character(int row, int column) const {
  return screen[machine::cell_offset(row, column)];
}

std::uint8_t ScriptedMachine::attribute(int row, int column) const {
  // A cell is two bytes, the character and then its attribute.
  return screen[machine::cell_offset(row, column) + 1];
}

std::string ScriptedMachine::text(int row, int column, int length) const {
  std::string result;
  // Stops at the right edge, so the result can be shorter than length.
  for (int i = 0; i < length && column + i <= machine::screen_columns; ++i) {
    result += static_cast<char>(character(row, column + i));
  }
  return result;
}

std::string ScriptedMachine::row_text(int row) const {
  return text(row, 1, machine::screen_columns);
}

std::string ScriptedMachine::screen_dump() const {
  std::string dump;
  for (int row = 1; row <= machine::screen_rows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label + row_text(row) + "|\n";
  }
  return dump;
}

std::string ScriptedMachine::attribute_dump() const {
  std::string dump;
  for (int row = 1; row <= machine::screen_rows; ++row) {
    for (int column = 1; column <= machine::screen_columns; ++column) {
      char hex[4];
      // Each cell gives two digits with nothing between, so column 5 starts at index 8 of its
      // line.
      std::snprintf(hex, sizeof hex, "%02X", attribute(row, column));
      dump += hex;
    }
    dump += '\n';
  }
  return dump;
}

}  // namespace blotbook::testing
