#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "recordbook/case_display.h"
#include "recordbook/operation_screen.h"
#include "recordbook/session.h"
#include "records/case_record.h"
#include "records/year_store.h"

namespace blotbook::recordbook {

// The question that asks for an entry number.
struct EntryQuestion {
  PlacedText title;                 // the screen is cleared first; none: it is kept
  std::array<PlacedText, 3> lines;  // an empty one is left out
  PlacedText prompt;                // the item prompt, asked from its place
};

// What the screen shows behind a message.
enum class Backdrop { kept, cleared, titled };

// A message that stands for one pause.
struct EntryMessage {
  Backdrop backdrop;
  PlacedText text;
  bool numbered = false;  // the entry number and `after` follow the text
  std::string_view after = {};
};

// What one operation that picks entries has of its own: its questions and messages, the
// header above the chosen case, and whether Enter alone steps on to the next entry.
struct EntrySelection {
  EntryQuestion question;
  EntryQuestion question_under_case;  // asked under a shown case (the screen listing's)
  bool browses;  // Enter alone steps on, and every entry read becomes the current one
  EntryMessage invalid;
  EntryMessage not_found;
  EntryMessage deleted;
  EntryMessage past_last;  // Enter alone beyond the last entry, when browsing
  EntryHeader header;
  PlacedText confirmation;  // followed by the number and "? (Y/N)"; none: asked otherwise
};

extern const EntrySelection delete_selection;
extern const EntrySelection edit_selection;
extern const EntrySelection adjudication_selection;
extern const EntrySelection screen_listing_selection;

// An active entry of the working year, as the officer chose it.
struct ChosenEntry {
  std::int16_t number;
  records::CaseRecord record;
};

// The entry number a typed answer names: its numeric value rounded to the nearest whole
// number (a value halfway to the even one), when that lies from 1 to 32767.
std::optional<std::int16_t> typed_entry_number(std::string_view answer);

// Asks for an entry of the working year until an active one is chosen, each refused
// answer followed by its message; nothing for M. The current entry number becomes the
// chosen one. under_case asks the first time with the question under a shown case.
std::optional<ChosenEntry> choose_entry(Session& session, const records::YearStore& year,
                                        const EntrySelection& selection, bool under_case = false);

// The selection's Y/N question about the chosen entry; true for Y.
bool confirmed(console::Console& console, const EntrySelection& selection, int number);

}  // namespace blotbook::recordbook
