/*
 * Runs one menu call from the first paint to the reported choice. A new PulldownCall splits the
 * bar line into entries, paints the bar and then polls, passing keys and mouse states to handlers
 * that change the current entry, the current item and the open flag. Each keyboard or release
 * handler answers with a Flow, and polling ends on chosen, which is returned only after choose()
 * has filled in the results.
 */
#include "menu/pulldown.h"

#include "menu/pulldown_call.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace blotbook::menu {
namespace {

constexpr int most_entries = 20;

}  // namespace

void PULLDOWN(MenuEngine& engine, PulldownParameters& parameters) {
  PulldownCall(engine, parameters).run();
}

PulldownCall::PulldownCall(MenuEngine& engine, PulldownParameters& parameters)
    : engine_(engine), parameters_(parameters), current_item_(engine.current_item) {}

void PulldownCall::run() {
  mouse_request(2);
  screen::VIDEOTYPE(engine_.toolkit, adapter_type_);
  write(parameters_.BARTEXT, parameters_.BARROW, parameters_.BARCOL,
        attribute(parameters_.BACK, parameters_.FORE));
  find_entries();
  current_entry_ = parameters_.FIRSTMENU;
  bar_highlight_step();
  bar_letters_step(true);
  mouse_request(1);
  poll_loop();
}

// A word counts only after a blank, so the first one needs a leading blank in the bar text. With "
// File Edit" and BARCOL 1, Edit gets text position 7, column 7 and width 6: four letters plus a
// blank on either side.
void PulldownCall::find_entries() {
  const std::string& text = parameters_.BARTEXT;
  const int length = static_cast<int>(text.size());
  for (int position = 1; position < length && entry_count() < most_entries; ++position) {
    if (text[position - 1] != ' ' || text[position] == ' ') continue;
    const int first_letter = position + 1;
    int letters = 0;
    while (first_letter + letters <= length && text[first_letter + letters - 1] != ' ') {
      ++letters;
    }
    entries_.push_back({first_letter, first_letter + parameters_.BARCOL - 1, letters + 2});
  }
}

void PulldownCall::poll_loop() {
  while (true) {
    key_ = held_key_ ? std::exchange(held_key_, std::nullopt) : engine_.console.key_poll();
    int releases = left_releases();
    read_pointer();
    if (!key_ && releases == 0 && buttons_ == 0) {
      engine_.toolkit.machine.idle(std::nullopt);
      continue;
    }
    if (buttons_ == 1) press_handling();
    // Releases are counted before and after reading the pointer, so one that falls in between is
    // still handled in this pass.
    const int later_releases = left_releases();
    if (releases == 0) releases = later_releases;
    if (releases != 0) {
      // The button was down where it came up, even when no poll saw it there.
      if (pressed_at_ != std::pair{mouse_row_, mouse_column_}) press_handling();
      pressed_at_.reset();
      const Flow flow = release_handling();
      if (flow == Flow::chosen) return;
      if (flow == Flow::back_to_top) {
        // This pass has not acted on its key yet, and the next poll would overwrite it.
        held_key_ = key_;
        continue;
      }
      wait_for_no_button();
    }
    if (!key_) {
      if (releases == 0) engine_.toolkit.machine.idle(std::nullopt);
      continue;
    }
    if (keyboard_handling() == Flow::chosen) return;
  }
}

void PulldownCall::choose() {
  mouse_request(2);
  const int items = item_count();
  parameters_.MENUCHOICE = static_cast<std::int16_t>(current_entry_);
  // An item outside the menu, such as item 1 of an empty one, is reported as 0 and so neither
  // flashes nor changes marks.
  parameters_.ITEMCHOICE = current_item_ > items || current_item_ < 0 ? 0 : current_item_;
  if (key_ == machine::keys::escape) {
    parameters_.ITEMCHOICE = 0;
    parameters_.MENUCHOICE = 0;
  }
  if (is_separator(current_item_)) parameters_.ITEMCHOICE = 0;
  if (parameters_.FLASHON == 1 && parameters_.ITEMCHOICE > 0) flash(current_item_);
  if (parameters_.ITEMCHOICE > 0) update_marks(current_item_);
  if (parameters_.CLOSEBOX == 1) screen::WINCLOSE(engine_.toolkit);
  mouse_request(1);
  // Asking for the release counts of both buttons resets them, so clicks made in the menu do not
  // reach the caller's next count.
  std::int16_t function = 6, button = 0, c = 0, d = 0;
  screen::MOUSECALL(engine_.toolkit, function, button, c, d, parameters_.MOUSEON);
  function = 6;
  button = 1;
  screen::MOUSECALL(engine_.toolkit, function, button, c, d, parameters_.MOUSEON);
  wait_for_no_button();
}

// Choosing a radio item at -2 first negates the other positive marks of the menu: -2, 2, -2
// becomes 2, -2, -2 for item 1. An item already at 2 stays on, while a check item flips between 1
// and -1.
void PulldownCall::update_marks(int item) {
  const int menu = current_entry_;
  ItemTable<std::int16_t>& marks = parameters_.ITEMMARK;
  if (marks(menu, item) == -2) {
    for (int other = 1; other <= item_count(); ++other) {
      if (other != item && marks(menu, other) > 0) {
        marks.set(menu, other, static_cast<std::int16_t>(-marks(menu, other)));
      }
    }
  }
  if (marks(menu, item) != 2) marks.set(menu, item, static_cast<std::int16_t>(-marks(menu, item)));
}

const PulldownCall::BarEntry* PulldownCall::entry(int number) const {
  if (number < 1 || number > entry_count()) return nullptr;
  return &entries_[static_cast<std::size_t>(number - 1)];
}

bool PulldownCall::is_separator(int item) const {
  const std::string text = parameters_.ITEMTEXT(current_entry_, item);
  return !text.empty() && text.front() == '~';
}

std::string PulldownCall::item_display_text(int item) const {
  std::string text = parameters_.ITEMTEXT(current_entry_, item);
  if (parameters_.ITEMMARK(current_entry_, item) <= 0) return text;
  const std::size_t first = text.find_first_not_of(' ');
  return '\x07' + (first == std::string::npos ? std::string() : text.substr(first));
}

// With bar row 1, first letter in column 2, three items and width 10, the box is top 2, left 1,
// bottom 6, right 12, and the items fill rows 3 to 5.
PulldownCall::Box PulldownCall::box() const {
  const BarEntry* current = entry(current_entry_);
  const int top = parameters_.BARROW + 1;
  const int left = current ? current->first_letter_column - 1 : 0;
  return {top, left, top + item_count() + 1, left + parameters_.MENUWIDTH[current_entry_] + 1};
}

}  // namespace blotbook::menu
