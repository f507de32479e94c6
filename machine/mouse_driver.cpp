/*
 * Keeps one mouse state between two sides: back-end events change the position, buttons and
 * release records, and call() lets a program read them or set the pointer's visibility and shape.
 * Positions are held in pixels, eight to a cell, so a cell stands for its top left pixel. A
 * release stays on record until function 6 reads its count or a reset clears it.
 */
#include "machine/mouse_driver.h"

#include <algorithm>

namespace blotbook::machine {
namespace {

constexpr int pixels_per_cell = 8;

// Cells count from 1, so column 80 gives 632 and row 25 gives 192; a cell outside the range first
// moves to the nearest edge.
int clamp_to_pixels(int cells, int last_cell) {
  return (std::clamp(cells, 1, last_cell) - 1) * pixels_per_cell;
}

bool valid_button(int button) {
  return button >= 0 && button < 3;
}

}  // namespace

void MouseDriver::reset() {
  // The buttons keep their state through a reset, so one held down then still records its release
  // later.
  show_counter_ = -1;
  x_ = 320;
  y_ = 96;
  release_count_ = {};
  screen_mask_ = 0x77FF;
  pointer_mask_ = 0x7700;
}

void MouseDriver::call(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx) {
  if (!installed) return;
  switch (ax) {
    case 0:  // reset driver and read status
      reset();
      ax = -1;
      bx = 2;
      break;
    case 1:  // show mouse pointer
      // Shows stop at 0 but hides add up: after three hides from 0 it takes three shows to bring
      // the pointer back.
      if (show_counter_ < 0) ++show_counter_;
      break;
    case 2:  // hide mouse pointer
      --show_counter_;
      break;
    case 3:  // get position and button status
      bx = static_cast<std::int16_t>(buttons_);
      cx = static_cast<std::int16_t>(x_);
      dx = static_cast<std::int16_t>(y_);
      break;
    case 6: {  // get button release data
      const int button = bx;
      if (!valid_button(button)) break;
      bx = static_cast<std::int16_t>(release_count_[button]);
      cx = static_cast<std::int16_t>(release_x_[button]);
      dx = static_cast<std::int16_t>(release_y_[button]);
      ax = static_cast<std::int16_t>(buttons_);
      release_count_[button] = 0;
      break;
    }
    case 10:  // define text pointer
      if (bx == 0) {
        screen_mask_ = static_cast<std::uint16_t>(cx);
        pointer_mask_ = static_cast<std::uint16_t>(dx);
      }
      break;
    default:
      break;
  }
}

void MouseDriver::move(int row, int column) {
  x_ = clamp_to_pixels(column, 80);
  y_ = clamp_to_pixels(row, 25);
}

void MouseDriver::press(int button, int row, int column) {
  if (!valid_button(button)) return;
  if (buttons_ & (1 << button)) release(button, row, column);
  move(row, column);
  buttons_ |= 1 << button;
}

void MouseDriver::release(int button, int row, int column) {
  if (!valid_button(button)) return;
  move(row, column);
  if (!(buttons_ & (1 << button))) return;
  buttons_ &= ~(1 << button);
  // The cap keeps the count positive in the 16-bit register that function 6 returns.
  release_count_[button] = std::min(release_count_[button] + 1, 0x7FFF);
  release_x_[button] = x_;
  release_y_[button] = y_;
}

}  // namespace blotbook::machine
