/*
 * Draws the menu bar, the open box and its items, working from the parameter tables and the call's
 * current and previous entry and item. The steps put their text out through write(), then colour
 * single hot letters on top, so letters have to follow the highlight that would otherwise cover
 * them. A step asks the mouse driver for function 2 (hide) before drawing and function 1 (show)
 * after it; the driver counts these, so a step nested in another stays balanced. The highlight
 * steps also bring an entry or item number that ran off either end back into range.
 */
#include <algorithm>

#include "menu/pulldown_call.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace blotbook::menu {
namespace {

constexpr std::uint8_t separator_left = 195;
constexpr std::uint8_t separator_line = 196;
constexpr std::uint8_t separator_right = 180;
constexpr std::int16_t single_line = 2;

// "~n" as its line: the two characters after the "~" give n.
std::string separator_text(const std::string& text) {
  int length = 0;
  for (std::size_t i = 1; i < text.size() && i <= 2; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    length = length * 10 + (text[i] - '0');
  }
  return static_cast<char>(separator_left) +
         std::string(static_cast<std::size_t>(length), static_cast<char>(separator_line)) +
         static_cast<char>(separator_right);
}

}  // namespace

void PulldownCall::write(std::string text, int row, int column, int attribute) {
  auto row_value = static_cast<std::int16_t>(std::clamp(row, -32768, 32767));
  auto column_value = static_cast<std::int16_t>(std::clamp(column, -32768, 32767));
  auto attribute_value = static_cast<std::int16_t>(attribute & 0xFF);
  screen::SCRWRITE(engine_.toolkit, text, row_value, column_value, attribute_value);
}

void PulldownCall::bar_highlight_step() {
  mouse_request(2);
  // Anything below 1 becomes the last entry and anything past the end the first: with three
  // entries, -5 gives 3 and 9 gives 1.
  if (current_entry_ < 1) current_entry_ = entry_count();
  if (current_entry_ > entry_count()) current_entry_ = 1;
  const auto write_highlight = [&](int number, int attribute) {
    const BarEntry* highlighted = entry(number);
    if (!highlighted) return;
    // The highlight starts one cell before the word. text_position counts from 1 and substr from
    // 0, hence the 2: FILE at position 2 starts at index 0. An entry therefore needs a character
    // before its first letter.
    const auto start = static_cast<std::size_t>(highlighted->text_position - 2);
    write(parameters_.BARTEXT.substr(start, static_cast<std::size_t>(highlighted->highlight_width)),
          parameters_.BARROW, highlighted->first_letter_column - 1, attribute);
  };
  // The old entry goes first because neighbours can share the space between them; painted second,
  // it would wipe the edge of the new highlight.
  if (previous_entry_ != 0) {
    write_highlight(previous_entry_, attribute(parameters_.BACK, parameters_.FORE));
  }
  write_highlight(current_entry_, attribute(parameters_.SELBACK, parameters_.SELFORE));
  mouse_request(1);
}

void PulldownCall::bar_letters_step(bool bright) {
  mouse_request(2);
  for (int number = 1; number <= entry_count(); ++number) {
    const bool current = number == current_entry_;
    int letter_attribute;
    if (bright) {
      letter_attribute =
          attribute(current ? parameters_.SELBACK : parameters_.BACK, parameters_.HOTFORE);
    } else {
      // Without bright letters, the current entry's letter takes the bar's background colour as
      // its foreground: BACK 9 on SELBACK 10 gives 0xA9.
      letter_attribute = current ? attribute(parameters_.SELBACK, parameters_.BACK)
                                 : attribute(parameters_.BACK, parameters_.FORE);
    }
    screen::set_attribute(engine_.toolkit, parameters_.BARROW,
                          entry(number)->first_letter_column + parameters_.BARHOT[number] - 1,
                          letter_attribute);
  }
  mouse_request(1);
}

void PulldownCall::open_box_step() {
  mouse_request(2);
  // The previous box goes even when the new entry has no items, which then leaves none on the
  // screen.
  screen::WINCLOSE(engine_.toolkit);
  const Box area = box();
  if (item_count() != 0) {
    std::int16_t top = static_cast<std::int16_t>(area.top);
    std::int16_t left = static_cast<std::int16_t>(area.left);
    std::int16_t bottom = static_cast<std::int16_t>(area.bottom);
    std::int16_t right = static_cast<std::int16_t>(area.right);
    std::int16_t box_attribute =
        static_cast<std::int16_t>(attribute(parameters_.BACK, parameters_.FORE));
    std::int16_t style = single_line;
    std::int16_t shadow = adapter_type_ != 0 ? 1 : 0;
    screen::WINOPEN(engine_.toolkit, top, left, bottom, right, box_attribute, style, shadow);
  }
  for (int item = 1; item <= item_count(); ++item) {
    const int foreground = item_disabled(item) ? parameters_.DIMFORE : parameters_.FORE;
    // Items are first drawn without the background's bright bit, while the frame and later
    // repaints keep it: with BACK 9 and FORE 1, 0x11 here and 0x91 there.
    const int item_attribute = attribute(parameters_.BACK & 7, foreground);
    if (is_separator(item)) {
      // A separator starts on the frame's own column so that its ends replace the frame's sides;
      // item texts start one column further in.
      write(separator_text(parameters_.ITEMTEXT(current_entry_, item)), area.top + item, area.left,
            item_attribute);
    } else {
      write(item_display_text(item), area.top + item, area.left + 1, item_attribute);
    }
  }
  // Makes the next highlight step repaint item 1 as an unlit item before it lights the current
  // one.
  previous_item_ = 1;
  mouse_request(1);
}

void PulldownCall::write_item(int item, int item_attribute) {
  if (is_separator(item)) return;
  write(item_display_text(item), box().top + item, box().left + 1, item_attribute);
}

void PulldownCall::item_highlight_step() {
  mouse_request(2);
  if (current_item_ > item_count()) current_item_ = 1;
  if (current_item_ < 1) current_item_ = static_cast<std::int16_t>(item_count());
  // The old item is restored before the new one is lit, since right after opening both can be item
  // 1. previous_item_ is not advanced here.
  if (previous_item_ != 0) {
    const int foreground = item_disabled(previous_item_) ? parameters_.DIMFORE : parameters_.FORE;
    write_item(previous_item_, attribute(parameters_.BACK, foreground));
  }
  write_item(current_item_, attribute(parameters_.SELBACK & 7, parameters_.SELFORE));
  item_letters_step();
  mouse_request(1);
}

void PulldownCall::item_unhighlight_step() {
  mouse_request(2);
  const int foreground = item_disabled(current_item_) ? parameters_.DIMFORE : parameters_.FORE;
  write_item(current_item_, attribute(parameters_.BACK, foreground));
  previous_item_ = 1;
  // Cleared before the letters are drawn, so that no hot letter gets the lit background. A
  // highlight step that finds 0 here goes to the last item.
  current_item_ = 0;
  item_letters_step();
  mouse_request(1);
}

void PulldownCall::item_letters_step() {
  mouse_request(2);
  const Box area = box();
  for (int item = 1; item <= item_count(); ++item) {
    const int hot = parameters_.ITEMHOT(current_entry_, item);
    // An ITEMON value other than 0 or 1 gets the normal text colour but no hot letter.
    if (!item_enabled(item) || hot == 0) continue;
    const bool lit = current_item_ > 0 && current_item_ == item;
    screen::set_attribute(
        engine_.toolkit, area.top + item, area.left + hot,
        attribute(lit ? parameters_.SELBACK : parameters_.BACK, parameters_.HOTFORE));
  }
  mouse_request(1);
}

void PulldownCall::menu_click() {
  if (parameters_.SOUNDON == 0) return;
  engine_.console.tone(700, 0.2);
  engine_.console.tone(880, 0.3);
}

// Three lit and three normal phases of one tick each, six ticks or about 330 ms. The final write
// leaves the item lit for a box that stays open, without its hot letter's colour.
void PulldownCall::flash(int item) {
  const int lit = attribute(parameters_.SELBACK & 7, parameters_.SELFORE);
  const int normal = attribute(parameters_.BACK & 7, parameters_.FORE);
  std::int16_t one_tick = 1;
  for (int phase = 0; phase < 3; ++phase) {
    write_item(item, lit);
    screen::TICKWAIT(engine_.toolkit, one_tick);
    write_item(item, normal);
    screen::TICKWAIT(engine_.toolkit, one_tick);
  }
  write_item(item, lit);
}

}  // namespace blotbook::menu
