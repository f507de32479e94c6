#include "recordbook/screen_listing.h"

#include <optional>

#include "recordbook/case_display.h"
#include "recordbook/entry_selection.h"
#include "recordbook/working_year.h"

namespace blotbook::recordbook {

void screen_listing(Session& session) {
  if (!select_working_year(session)) return;
  // After a case is shown, the question stands under it.
  for (bool under_case = false;; under_case = true) {
    const std::optional<ChosenEntry> entry =
        choose_entry(session, screen_listing_selection, under_case);
    if (!entry) return;
    show_case(session.console, entry->number, entry->record);
  }
}

}  // namespace blotbook::recordbook
