#pragma once

#include <array>
#include <cstdint>

namespace blotbook::machine {

// The INT 33h mouse driver as the programs see it. The back ends feed it neutral
// events (moved, pressed, released, in text cells); the programs ask it by function.
class MouseDriver {
 public:
  // False makes every request leave its registers as they were, as with no driver.
  bool installed = true;

  // One request: AX, BX, CX, DX in; the driver's AX, BX, CX, DX back in the same four.
  void call(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx);

  // Events from the back end; rows and columns counted from 1, kept inside 80 x 25.
  // A press while the same button is down implies its release first.
  void move(int row, int column);
  void press(int button, int row, int column);
  void release(int button, int row, int column);

  bool pointer_shown() const { return show_counter_ == 0; }
  int pointer_row() const { return y_ / 8 + 1; }
  int pointer_column() const { return x_ / 8 + 1; }
  // The cell (character + attribute * 256) the pointer shows over a screen cell.
  std::uint16_t pointer_cell(std::uint16_t screen_cell) const {
    return static_cast<std::uint16_t>((screen_cell & screen_mask_) ^ pointer_mask_);
  }
  int buttons() const { return buttons_; }

 private:
  void reset();

  int show_counter_ = -1;
  int x_ = 320;
  int y_ = 96;
  int buttons_ = 0;
  std::array<int, 3> release_count_{};
  std::array<int, 3> release_x_{};
  std::array<int, 3> release_y_{};
  std::uint16_t screen_mask_ = 0x77FF;
  std::uint16_t pointer_mask_ = 0x7700;
};

}  // namespace blotbook::machine
