#pragma once

#include <array>

#include "console/console.h"
#include "recordbook/operation_screen.h"
#include "records/case_record.h"

namespace blotbook::recordbook {

// Blanks from a row and column for a count of positions; a count of 0 blanks nothing.
struct Blank {
  int row;
  int column;
  int count;
};

// What stands above a shown case: blanks over the question that chose it, then a label
// followed by the entry number, the line ended.
struct EntryHeader {
  std::array<Blank, 3> blanks;
  PlacedText label;
};

// The case display's own header: "Entry Number" at row 4, the rows below it cleared.
inline constexpr EntryHeader case_display_header{{{{5, 1, 79}, {6, 20, 35}, {7, 20, 30}}},
                                                 {4, 34, "Entry Number "}};

void show_entry_header(console::Console& console, const EntryHeader& header, int number);

// Only the fourteen case rows of the display (rows 6 to 19): labels from column 23,
// values from column 41 at their full width, Remarks 2 unlabelled on row 18.
void show_case_rows(console::Console& console, const records::CaseRecord& record);

// The case display: the header with the entry number, the fourteen case rows below it.
// Rows 1 to 3 and 20 to 25 are left as they are.
void show_case(console::Console& console, int number, const records::CaseRecord& record,
               const EntryHeader& header = case_display_header);

}  // namespace blotbook::recordbook
