#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/machine.h"

namespace blotbook::console {

// The text console both programs talk through: colours, cursor, texts and numbers with
// the screen's output rules, the four kinds of keyboard input, sounds, date and time,
// printer lines and the command interpreter. It writes into the machine's screen memory
// and keeps the hardware cursor as its own.
class Console {
 public:
  explicit Console(machine::Machine& machine);

  machine::Machine& machine() { return machine_; }

  // Output.
  // Fills the screen with blanks in the selected colours; cursor to row 1, column 1.
  void clear();
  // Selects colours; a value left out stays as it was. The border is kept, not shown.
  void colours(std::optional<int> foreground, std::optional<int> background = std::nullopt,
               std::optional<int> border = std::nullopt);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Moves the cursor; a value left out stays as it was; visible false hides it.
  void locate(std::optional<int> row, std::optional<int> column = std::nullopt,
              std::optional<bool> visible = std::nullopt);
  int row() const;
  int column() const;
  // The rows that scroll (both programs' screens: 1 to 25 unless set).
  void text_window(int top, int bottom);
  // Writes a text at the cursor with the fit rule and the column-80 rule; end_line
  // then moves to column 1 of the next row, scrolling the text window at its end.
  void write(std::string_view text, bool end_line = false);
  void end_line();
  // Moves to column n of the current row, or of the next row when already beyond it.
  void tab(int column);
  // A blank (or minus sign), the digits and one more blank.
  void write_number(int number, bool end_line = false);

  // Input.
  // Whole-line prompt: the answer exactly as typed; cursor to the next row after it.
  std::string line_prompt(std::string_view prompt);
  // Item prompt for a text: "? " follows the prompt only when question_mark is set.
  // Answers that are not one item get "Redo from start" and the prompt again.
  std::string item_prompt(std::string_view prompt, bool question_mark = false,
                          bool stay_on_row = false);
  // Item prompt for a whole number; digits outside 16 bits get "Overflow" first.
  std::int16_t number_prompt(std::string_view prompt, bool question_mark = false,
                             bool stay_on_row = false);
  // Blanks a question's row from its column to column 80, and the cells below that the
  // first answer typed on that row ran on to, so a refused question can be asked again on
  // a clean line while every other cell stays.
  void clear_question(int row, int column);
  // Key poll: the waiting key or none at once; Ctrl-C ends the program (Interrupted).
  std::optional<machine::Key> key_poll();
  // Sleeps until a key arrives and returns it (a key poll loop that uses no CPU).
  machine::Key wait_key();
  // Raw key read: waits for count characters, no echo, no Enter; an extended key is two.
  std::string raw_keys(int count);

  // Sounds and time.
  void bell();
  void tone(int hertz, double ticks);
  // Today as mm-dd-yyyy.
  std::string date();
  // Seconds since midnight, advancing in clock ticks.
  double time_of_day();
  // Waits until more than the given seconds have passed on the time-of-day clock, or it
  // passed midnight. Keys typed meanwhile stay in the keyboard buffer.
  void pause(double seconds);

  // Printer lines that the printer's line rules have already laid out (PrinterLines), their
  // last line ended, sent as they are; the first of a listing draws the screen before they
  // go.
  void print_laid_out(std::string_view bytes);
  // Ends the listing: the printer gets the job as a whole.
  void print_finish();

  // The command interpreter at its prompt; false when it could not be started.
  bool shell();

  // The fatal error stop's message, written from column 1 of the row after the cursor;
  // what it concerns (a file's host path), if anything, on the row below, and its note, if
  // any, on the row below that.
  void show_fatal_error(std::string_view message, std::string_view concerning = {},
                        std::string_view note = {});

 private:
  std::uint8_t attribute() const;
  // One character at the cursor with the column-80 rule.
  void put_character(char character);
  // Column 1 of the next row, scrolling the text window at its end.
  void next_row();
  void scroll_window();
  // Backspace on the screen: the cell before the cursor becomes blank and the cursor moves there.
  void erase_previous_character();
  // A typed line, echoed, ended by Enter (the cursor stays after it), read with the
  // cursor shown or hidden as the caller left it.
  std::string read_line();
  // The first answer of an item prompt, which is read on the question's own row.
  std::string read_first_line();
  // The line end after an answer.
  void end_answer_line();
  void write_prompt(std::string_view prompt, bool question_mark);
  void redo_from_start(bool overflow);

  machine::Machine& machine_;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  int window_top_ = 1;
  int window_bottom_ = 25;
  bool waiting_at_row_end_ = false;
  int answer_start_row_ = 1;
  // Where the first answer of the latest item prompt began, and the offset just past its
  // last echoed cell; row 0 once the screen has moved under it.
  int question_answer_row_ = 0;
  std::size_t question_answer_end_ = 0;
  machine::Date date_;
  std::string date_text_;  // date_ as mm-dd-yyyy
  bool printer_job_open_ = false;
};

// The fatal error stop: throws machine::FatalError with one of the system's messages.
[[noreturn]] void fatal_error(std::string_view message);

}  // namespace blotbook::console
