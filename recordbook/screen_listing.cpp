#include "recordbook/screen_listing.h"

#include <optional>

#include "recordbook/case_display.h"
#include "recordbook/entry_selection.h"

namespace blotbook::recordbook {

void screen_listing(Session& session, records::YearStore& year) {
  // After a case is shown, the question stands under it.
  for (bool under_case = false;; under_case = true) {
    const std::optional<ChosenEntry> entry =
        choose_entry(session, year, screen_listing_selection, under_case);
    if (!entry) return;
    show_case(session.console, entry->number, entry->record);
  }
}

}  // namespace blotbook::recordbook
