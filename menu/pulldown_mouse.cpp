/*
 * Reads the mouse through MOUSECALL and turns presses and releases into menu actions. The poll
 * loop stores the pointer with read_pointer(), lets press_handling() move the highlight while the
 * left button is down, and calls release_handling() once it has come up. A release in the box
 * relies on current_item_ having been set by a press handled at that same cell.
 */
#include <cmath>

#include "menu/pulldown_call.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace blotbook::menu {
namespace {

constexpr double pixels_per_cell = 8.0;

int text_coordinate(std::int16_t pixels) {
  // Text cells count from 1: pixel 0 gives 1 and pixel 80 gives 11.
  return static_cast<int>(std::nearbyint(pixels / pixels_per_cell + 1));
}

}  // namespace

void PulldownCall::mouse_request(int function) {
  std::int16_t ax = static_cast<std::int16_t>(function), b = 0, c = 0, d = 0;
  screen::MOUSECALL(engine_.toolkit, ax, b, c, d, parameters_.MOUSEON);
}

// Function 6 takes the button number, 0 for left, and returns the releases since the last request
// in the same variable. Asking resets the count, so a caller must not drop the result.
int PulldownCall::left_releases() {
  std::int16_t function = 6, button = 0, c = 0, d = 0;
  screen::MOUSECALL(engine_.toolkit, function, button, c, d, parameters_.MOUSEON);
  return button;
}

void PulldownCall::read_pointer() {
  std::int16_t function = 3, buttons = 0, x = 0, y = 0;
  screen::MOUSECALL(engine_.toolkit, function, buttons, x, y, parameters_.MOUSEON);
  buttons_ = buttons;
  if (parameters_.MOUSEON == 0) return;
  mouse_column_ = text_coordinate(x);
  mouse_row_ = text_coordinate(y);
}

void PulldownCall::wait_for_no_button() {
  while (true) {
    read_pointer();
    if (buttons_ == 0) return;
    engine_.toolkit.machine.idle(std::nullopt);
  }
}

bool PulldownCall::inside_box() const {
  const Box area = box();
  // Border rows are excluded but border columns count as inside. With bar row 1 and three items,
  // rows 3 to 5 match; an empty menu has no matching row.
  return menu_open_ && mouse_row_ >= parameters_.BARROW + 2 &&
         mouse_row_ <= parameters_.BARROW + item_count() + 1 && mouse_column_ >= area.left &&
         mouse_column_ <= area.right;
}

void PulldownCall::press_handling() {
  pressed_at_ = std::pair{mouse_row_, mouse_column_};
  if (mouse_row_ == parameters_.BARROW) {
    for (int number = 1; number <= entry_count(); ++number) {
      const BarEntry& candidate = *entry(number);
      if (mouse_column_ < candidate.first_letter_column - 1 ||
          mouse_column_ >= candidate.first_letter_column + candidate.highlight_width - 1) {
        continue;
      }
      previous_entry_ = current_entry_;
      current_entry_ = number;
      if (!menu_open_) {
        // Remembers that this press opened the menu, so its release on the bar leaves the box
        // open. Later passes with the button still down reach the last branch, which must leave
        // the flag alone.
        opening_press_ = true;
        menu_open_ = true;
        bar_highlight_step();
        bar_letters_step(false);
        open_box_step();
        item_letters_step();
      } else if (current_entry_ != previous_entry_) {
        opening_press_ = true;
        bar_highlight_step();
        open_box_step();
        item_letters_step();
      } else {
        if (current_item_ > 0 && item_count() > 0) item_unhighlight_step();
        current_item_ = 0;
      }
    }
  } else if (inside_box()) {
    previous_item_ = current_item_;
    current_item_ = static_cast<std::int16_t>(mouse_row_ - parameters_.BARROW - 1);
    // This runs on every pass while the button is held, so the highlight is repainted only when
    // the item changes.
    if (current_item_ != previous_item_) item_highlight_step();
  } else {
    if (current_item_ > 0 && menu_open_) item_unhighlight_step();
    current_item_ = 0;
  }
}

PulldownCall::Flow PulldownCall::release_handling() {
  const bool opening = opening_press_;
  opening_press_ = false;
  if (mouse_row_ == parameters_.BARROW) {
    if (opening) {
      current_item_ = 1;
      bar_letters_step(false);
      if (item_count() == 0) {
        choose();
        return Flow::chosen;
      }
      item_highlight_step();
    } else {
      // The press landed on the entry that was already open, so a second click on it closes the
      // box.
      menu_open_ = false;
      screen::WINCLOSE(engine_.toolkit);
      bar_letters_step(true);
    }
    return Flow::carry_on;
  }
  if (inside_box()) return choose_if_enabled();
  return close_and_click();
}

PulldownCall::Flow PulldownCall::close_and_click() {
  opening_press_ = false;
  screen::WINCLOSE(engine_.toolkit);
  menu_open_ = false;
  bar_letters_step(true);
  menu_click();
  return Flow::back_to_top;
}

PulldownCall::Flow PulldownCall::choose_if_enabled() {
  if (item_enabled(current_item_)) {
    choose();
    return Flow::chosen;
  }
  // A refused item leaves the box open, and carry_on lets the poll loop wait for the button to
  // come up and still handle this pass's key.
  opening_press_ = false;
  menu_click();
  return Flow::carry_on;
}

}  // namespace blotbook::menu
