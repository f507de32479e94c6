#include "recordbook/entry_selection.h"

#include <limits>
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "recordbook/operation_screen.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

std::string ask(console::Console& console, const EntryQuestion& question) {
  if (!question.title.text.empty()) {
    console.clear();
    write_at(console, question.title);
  }
  for (const PlacedText& line : question.lines) {
    if (!line.text.empty()) write_at(console, line);
  }
  console.locate(question.prompt.row, question.prompt.column);
  return text::upper(console.item_prompt(question.prompt.text));
}

void show_message(console::Console& console, const EntrySelection& selection,
                  const EntryMessage& message, int number) {
  if (message.backdrop != Backdrop::kept) console.clear();
  if (message.backdrop == Backdrop::titled) write_at(console, selection.question.title);
  write_at(console, message.text);
  if (message.numbered) {
    console.write_number(number);
    console.write(message.after);
  }
  pause(console);
}

// Enter alone: the current entry number steps to the next entry. At the largest 16-bit
// number it stays there and answers false, for there is no entry after it — the number
// never wraps round to a negative one.
bool step_current_entry(Session& session) {
  if (session.current_entry == std::numeric_limits<std::int16_t>::max()) return false;
  ++session.current_entry;
  return true;
}

// What an answer found: the entry read, or the message that refuses it.
struct Found {
  ChosenEntry entry;
  const EntryMessage* refusal = nullptr;
};

Found find_entry(Session& session, const records::YearStore& year, const EntrySelection& selection,
                 std::string_view answer) {
  Found found{};
  if (answer.empty() && selection.browses) {
    if (!step_current_entry(session) || session.current_entry > year.record_count()) {
      return {{}, &selection.past_last};
    }
    found.entry.number = session.current_entry;
  } else {
    const std::optional<std::int16_t> number = typed_entry_number(answer);
    if (!number) return {{}, &selection.invalid};
    found.entry.number = *number;
    if (*number > year.record_count()) return {found.entry, &selection.not_found};
  }
  year.read(found.entry.number, found.entry.record);
  const bool deleted = found.entry.record.deleted();
  // Browsing follows every entry read; delete and edit only the entry they go on with.
  if (selection.browses || !deleted) session.current_entry = found.entry.number;
  if (deleted) found.refusal = &selection.deleted;
  return found;
}

}  // namespace

std::optional<std::int16_t> typed_entry_number(std::string_view answer) {
  const double value = console::round_half_even(console::numeric_value(answer));
  if (!(value >= 1 && value <= records::most_records)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::optional<ChosenEntry> choose_entry(Session& session, const records::YearStore& year,
                                        const EntrySelection& selection, bool under_case) {
  for (;;) {
    const std::string answer =
        ask(session.console, under_case ? selection.question_under_case : selection.question);
    under_case = false;
    if (answer == "M") return std::nullopt;
    const Found found = find_entry(session, year, selection, answer);
    if (!found.refusal) return found.entry;
    show_message(session.console, selection, *found.refusal, found.entry.number);
  }
}

bool confirmed(console::Console& console, const EntrySelection& selection, int number) {
  write_at(console, selection.confirmation);
  console.write_number(number);
  console.write("? (Y/N)");
  return first_of_two_keys(console, 'Y', 'N');
}

}  // namespace blotbook::recordbook
