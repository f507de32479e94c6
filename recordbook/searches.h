#pragma once

#include <string_view>

#include "recordbook/operation_screen.h"
#include "recordbook/session.h"
#include "records/case_record.h"

namespace blotbook::recordbook {

// What one search has of its own: the field it compares, its screen texts and places,
// and whether an empty search text is asked again or matches every record.
struct SearchKind {
  records::Field field;
  PlacedText title;
  PlacedText first_line;
  PlacedText second_line;
  PlacedText hint;
  int prompt_column;  // where the blank before the search prompt goes, on row 9
  std::string_view prompt;
  bool empty_text_asked_again;
  PlacedText hit_title;
  PlacedText next_hit;  // followed by the search text
  int continue_column;  // on the next-hit row
  PlacedText last_hit;  // followed by the search text
  PlacedText not_found_before;
  std::string_view not_found_after;  // after the search text
  PlacedText closing;
};

extern const SearchKind search_by_case_number_kind;
extern const SearchKind search_by_defendant_kind;
extern const SearchKind search_by_date_of_arrest_kind;

// Runs one kind of search until the user goes back to the menu.
void run_search(Session& session, const SearchKind& kind);

// The three searches of the SEARCH menu.
void search_by_case_number(Session& session);
void search_by_defendant(Session& session);
void search_by_date_of_arrest(Session& session);

}  // namespace blotbook::recordbook
