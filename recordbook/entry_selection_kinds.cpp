/*
 * Supplies the wording, screen places and browsing rule that choose_entry and confirmed follow, so
 * that one flow serves four operations. A place is a row, a column and a text. Texts beside an
 * entry number allow for the blank that the number brings on each side. Where browses is false,
 * find_entry cannot reach past_last, so it stays empty.
 */
#include "recordbook/entry_selection.h"

namespace blotbook::recordbook {

// The messages keep the question on the screen and are written below it. For entry 7 the
// confirmation reads "Are you sure you want to delete Entry  7 ? (Y/N)". The single blank in the
// lines is written too, since ask leaves out only empty texts.
const EntrySelection delete_selection{
    .question = {.title = {3, 34, "Delete Entry"},
                 .lines = {{{4, 15, " "},
                            {4, 16, "Enter the number of the entry you want to delete... "},
                            {}}},
                 .prompt = {5, 16, "Or <M> to return to the Menu "}},
    .question_under_case = {},
    .browses = false,
    .invalid = {Backdrop::kept, {23, 16, "You must enter a valid entry number."}},
    .not_found = {Backdrop::kept, {21, 16, "Entry  "}, true, "  not found"},
    .deleted = {Backdrop::kept, {21, 16, "Entry "}, true, " Was Deleted At An Earlier Date ...."},
    .past_last = {},
    .header = {{{{4, 1, 79}, {5, 1, 70}, {}}}, {5, 35, "ENTRY NO.: "}},
    .confirmation = {21, 16, "Are you sure you want to delete Entry "},
};

// "Entry" and "not found." have no blanks of their own, so number 4 gives "Entry 4 not found."; an
// added blank would show double.
const EntrySelection edit_selection{
    .question = {.title = {4, 33, "Edit an Entry"},
                 .lines = {{{5, 10, " "},
                            {5, 16, "Enter the number of the entry you want to edit..."},
                            {}}},
                 .prompt = {6, 26, "Or <M> to return to the Menu "}},
    .question_under_case = {},
    .browses = false,
    .invalid = {Backdrop::kept, {23, 11, "You must enter a valid entry number."}},
    .not_found = {Backdrop::kept, {23, 11, "Entry"}, true, "not found."},
    // A deleted case cannot be edited: it is not found.
    .deleted = {Backdrop::kept, {23, 11, "Entry"}, true, "not found."},
    .past_last = {},
    .header = {{{{5, 1, 75}, {6, 1, 75}, {}}}, {6, 32, "Entry No.: "}},
    .confirmation = {23, 15, "ARE YOU SURE YOU WANT TO EDIT ENTRY #   "},
};

// In a year of three records, a typed 4 and Enter alone at entry 3 both give END OF ENTRIES,
// without a number. A deleted entry is refused but still becomes the current one, so the next
// Enter steps past it.
const EntrySelection adjudication_selection{
    .question = {.title = {3, 30, "TO ENTER ADJUDICATION"},
                 .lines = {{{4, 20, "Enter the number of the entry you want to"},
                            {5, 20, "work with or press <M>  <ENTER> To return"},
                            {6, 29, " "}}},
                 .prompt = {6, 30, " to the Main Menu..."}},
    .question_under_case = {},
    .browses = true,
    .invalid = {Backdrop::kept, {23, 11, "you must enter a valid entry number"}},
    .not_found = {Backdrop::kept, {23, 11, "END OF ENTRIES"}},
    .deleted = {Backdrop::kept, {23, 11, "ENTRY #    "}, true, "HAS BEEN DELETED"},
    .past_last = {Backdrop::kept, {23, 11, "END OF ENTRIES"}},
    .header = {{{{4, 20, 42}, {5, 20, 42}, {6, 27, 30}}}, {4, 56, "Entry Number  "}},
    .confirmation = {},
};

// The question under a case has no title, so ask does not clear the screen and the case stays
// above rows 21 to 23. It is asked once at most; after a refusal the full question clears the
// screen. The titled and cleared backdrops remove the case before their message is shown.
const EntrySelection screen_listing_selection{
    .question = {.title = {3, 33, "List to Screen"},
                 .lines = {{{5, 20, "Enter the number of the entry you"},
                            {6, 20, "want to see or press <M> <ENTER>"},
                            {7, 19, " "}}},
                 .prompt = {7, 20, "to return to the Main Menu..."}},
    .question_under_case = {.title = {},
                            .lines = {{{21, 27, "Enter the number of the entry you"},
                                       {22, 27, "want to see or press <M> <ENTER>"},
                                       {23, 26, " "}}},
                            .prompt = {23, 27, "to return to the Main Menu..."}},
    .browses = true,
    .invalid = {Backdrop::kept, {19, 27, "You must enter <M> or a valid entry number."}},
    .not_found = {Backdrop::titled, {23, 30, "Entry "}, true, "not found."},
    .deleted = {Backdrop::titled, {18, 27, "ENTRY "}, true, " HAS BEEN DELETED"},
    .past_last = {Backdrop::cleared, {20, 33, "End of Entries"}},
    .header = case_display_header,
    .confirmation = {},
};

}  // namespace blotbook::recordbook
