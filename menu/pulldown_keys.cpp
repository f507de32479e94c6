/*
 * Turns one key into a move, an opened or closed box, or a choice. The poll loop calls
 * keyboard_handling() only when it has a key; fixed keys are tried first and what remains is
 * matched against the hot letters, of the bar while the menu is closed and of the open menu's
 * enabled items otherwise. Handlers update the current entry and item before repainting, because
 * the paint steps and item_count() work from those fields.
 */
#include "menu/pulldown_call.h"
#include "screen/windows.h"
#include "text/ascii_text.h"

namespace blotbook::menu {
namespace {

namespace keys = machine::keys;

// The character at a position (from 1) of a text, upper-cased; nothing outside the text.
std::optional<char> upper_at(const std::string& text, int position) {
  // An empty result equals no character, so a hot position outside the text can never match a key.
  if (position < 1 || position > static_cast<int>(text.size())) return std::nullopt;
  return text::upper(text[static_cast<std::size_t>(position - 1)]);
}

}  // namespace

PulldownCall::Flow PulldownCall::keyboard_handling() {
  if (key_ == keys::function(1) && engine_.help) {
    engine_.help();
    return Flow::carry_on;
  }
  if (key_ == keys::enter) return enter_key();
  if (key_ == keys::right) return neighbour_menu(1);
  if (key_ == keys::left) return neighbour_menu(-1);
  if (menu_open_ && key_ == keys::down) return neighbour_item(1);
  if (menu_open_ && key_ == keys::up) return neighbour_item(-1);
  if (key_ == keys::escape) {
    if (!menu_open_) {
      choose();
      return Flow::chosen;
    }
    escape_key();
  }
  return hot_letters();
}

PulldownCall::Flow PulldownCall::enter_key() {
  // The item count is tested first, so an entry without items goes on to be chosen as a whole
  // instead of being refused as disabled.
  if (menu_open_ && item_count() != 0 && item_disabled(current_item_)) {
    menu_click();
    return Flow::back_to_top;
  }
  if (menu_open_ || item_count() == 0) {
    choose();
    return Flow::chosen;
  }
  open_box_step();
  menu_open_ = true;
  current_item_ = 1;
  bar_letters_step(false);
  item_highlight_step();
  return Flow::back_to_top;
}

// The step is not range checked here; bar_highlight_step() runs before item_count() looks up the
// new number. An empty menu loses its box but menu_open_ stays true, so moving on to a menu with
// items opens a box again.
PulldownCall::Flow PulldownCall::neighbour_menu(int step) {
  previous_entry_ = current_entry_;
  current_entry_ += step;
  current_item_ = 1;
  bar_highlight_step();
  if (!menu_open_) {
    bar_letters_step(true);
  } else if (item_count() > 0) {
    open_box_step();
    item_highlight_step();
  } else {
    screen::WINCLOSE(engine_.toolkit);
  }
  return Flow::back_to_top;
}

PulldownCall::Flow PulldownCall::neighbour_item(int step) {
  if (item_count() > 0) {
    previous_item_ = current_item_;
    current_item_ = static_cast<std::int16_t>(current_item_ + step);
    // The range test comes first so that only existing items are looked up. With a separator as
    // item 2, Down from item 1 passes 2 and lands on 3; just one separator is skipped per key.
    if (current_item_ >= 1 && current_item_ <= item_count() && is_separator(current_item_)) {
      current_item_ = static_cast<std::int16_t>(current_item_ + step);
    }
    item_highlight_step();
  }
  return Flow::back_to_top;
}

void PulldownCall::escape_key() {
  menu_open_ = false;
  screen::WINCLOSE(engine_.toolkit);
  bar_highlight_step();
  bar_letters_step(true);
}

PulldownCall::Flow PulldownCall::hot_letters() {
  const char wanted = text::upper(key_->character());
  // A scan code is no letter: PgDn (81, "Q") must not quit, nor F7 (65, "A") add a case.
  if (key_->is_extended()) {
    menu_click();
    return Flow::back_to_top;
  }
  if (!menu_open_) {
    for (int number = 1; number <= entry_count(); ++number) {
      const BarEntry& candidate = *entry(number);
      // Cuts the word back out of the bar line: text position 7 and width 6 give four characters
      // from offset 6. The first entry that matches wins.
      const std::string word =
          parameters_.BARTEXT.substr(static_cast<std::size_t>(candidate.text_position - 1),
                                     static_cast<std::size_t>(candidate.highlight_width - 2));
      if (upper_at(word, parameters_.BARHOT[number]) == wanted) return bar_hot_letter(number);
    }
  } else {
    for (int item = 1; item <= item_count(); ++item) {
      const int hot = parameters_.ITEMHOT(current_entry_, item);
      if (hot == 0 || !item_enabled(item)) continue;
      if (upper_at(parameters_.ITEMTEXT(current_entry_, item), hot) == wanted) {
        return item_hot_letter(item);
      }
    }
  }
  menu_click();
  return Flow::back_to_top;
}

PulldownCall::Flow PulldownCall::bar_hot_letter(int number) {
  previous_entry_ = current_entry_;
  current_entry_ = number;
  current_item_ = 1;
  if (item_count() > 0) open_box_step();
  menu_open_ = true;
  bar_letters_step(false);
  bar_highlight_step();
  // Nothing can be picked in an empty menu, so its letter chooses the entry at once; choose()
  // reports item 1 of 0 as item 0.
  if (item_count() == 0) {
    choose();
    return Flow::chosen;
  }
  item_highlight_step();
  return Flow::back_to_top;
}

PulldownCall::Flow PulldownCall::item_hot_letter(int item) {
  previous_item_ = current_item_;
  current_item_ = static_cast<std::int16_t>(item);
  // The other radio marks go off before the repaint. The item's own -2 is left for update_marks(),
  // which choose() calls, to turn into 2.
  if (parameters_.ITEMMARK(current_entry_, item) == -2) {
    for (int other = 1; other <= item_count(); ++other) {
      const std::int16_t mark = parameters_.ITEMMARK(current_entry_, other);
      if (other != item && mark > 0) {
        parameters_.ITEMMARK.set(current_entry_, other, static_cast<std::int16_t>(-mark));
      }
    }
  }
  item_highlight_step();
  choose();
  return Flow::chosen;
}

}  // namespace blotbook::menu
