#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/pulldown.h"

namespace blotbook::menu {

// One call of PULLDOWN: the engine state, the repaint steps and the poll loop.
class PulldownCall {
 public:
  PulldownCall(MenuEngine& engine, PulldownParameters& parameters);
  void run();

 private:
  enum class Flow { carry_on, back_to_top, chosen };

  struct BarEntry {
    int text_position;  // of its first letter in BARTEXT, from 1
    int first_letter_column;
    int highlight_width;
  };

  struct Box {
    int top, left, bottom, right;
  };

  // Entry (pulldown.cpp).
  void find_entries();
  void poll_loop();
  void choose();
  void update_marks(int item);

  // Repaint steps (pulldown_paint.cpp).
  void bar_highlight_step();
  void bar_letters_step(bool bright);
  void open_box_step();
  void item_highlight_step();
  void item_unhighlight_step();
  void item_letters_step();
  void menu_click();
  void flash(int item);
  void write_item(int item, int attribute);
  void write(std::string text, int row, int column, int attribute);

  // Mouse (pulldown_mouse.cpp).
  void press_handling();
  Flow release_handling();
  Flow close_and_click();
  Flow choose_if_enabled();
  bool inside_box() const;
  void wait_for_no_button();
  int left_releases();
  void read_pointer();
  void mouse_request(int function);

  // Keyboard (pulldown_keys.cpp).
  Flow keyboard_handling();
  Flow enter_key();
  Flow neighbour_menu(int step);
  Flow neighbour_item(int step);
  void escape_key();
  Flow hot_letters();
  Flow bar_hot_letter(int entry);
  Flow item_hot_letter(int item);

  // The tables and the screen as the current entry m sees them.
  const BarEntry* entry(int number) const;
  int entry_count() const { return static_cast<int>(entries_.size()); }
  int item_count() const { return parameters_.ITEMCOUNT[current_entry_]; }
  bool item_enabled(int item) const { return parameters_.ITEMON(current_entry_, item) == 1; }
  bool item_disabled(int item) const { return parameters_.ITEMON(current_entry_, item) == 0; }
  bool is_separator(int item) const;
  std::string item_display_text(int item) const;
  Box box() const;
  int attribute(int background, int foreground) const { return background * 16 + foreground; }

  MenuEngine& engine_;
  PulldownParameters& parameters_;
  std::vector<BarEntry> entries_;
  int current_entry_ = 0;
  int previous_entry_ = 0;
  bool menu_open_ = false;
  std::int16_t& current_item_;  // kept by the engine between calls
  int previous_item_ = 0;
  bool opening_press_ = false;
  std::optional<machine::Key> key_;
  std::optional<machine::Key> held_key_;  // a key read in a pass that went back to the top
  std::int16_t adapter_type_ = 0;
  int buttons_ = 0;
  int mouse_row_ = 0;
  int mouse_column_ = 0;
  std::optional<std::pair<int, int>> pressed_at_;  // where the last press was handled
};

}  // namespace blotbook::menu
