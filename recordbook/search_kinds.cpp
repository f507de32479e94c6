/*
 * Holds the screen texts, positions and field choice that turn the one search routine, run_search,
 * into three different searches. run_search takes one of these constant objects by reference and
 * hands it on to the search screen, the scan, the hit screen and the end report, so a change here
 * alters what is compared or shown without touching the flow. The header has to be included: its
 * extern declarations give these const objects external linkage.
 */
#include "recordbook/searches.h"

namespace blotbook::recordbook {

// The not-found texts bring their own blanks, since the search text is written between them with
// no separator. The next-hit text ends at column 56, so a 15-character number fills columns 57 to
// 71 and the answer is typed clear of it at 74.
const SearchKind search_by_case_number_kind{
    .field = records::Field::case_number,
    .title = {4, 29, "SEARCHING BY CASE NUMBER"},
    .first_line = {6, 3,
                   "THIS SECTION WILL SEARCH FOR AN ENTRY BY CASE NUMBER. YOU MUST ENTER THE CASE"},
    .second_line = {7, 18, "NUMBER THE SAME WAY IT WAS ENTERED ORIGINALLY."},
    .hint = {10, 15, "Type <EXIT> To Return To Menu"},
    .prompt_column = 10,
    .prompt = "Enter The Case Number You Are Looking For:  ",
    .empty_text_asked_again = true,
    .hit_title = {3, 29, "SEARCHING BY CASE NUMBER"},
    .next_hit = {22, 8, "PRESS <ENTER> FOR THE NEXT LISTING UNDER CASE #: "},
    .continue_column = 74,
    .last_hit = {21, 16, "THIS IS THE LAST LISTING UNDER CASE #: "},
    .not_found_before = {15, 11, "CASE NUMBER: "},
    .not_found_after = " HAS NOT BEEN FOUND",
    .closing = {22, 2,
                "PRESS <ENTER> TO SEARCH FOR ANOTHER ENTRY OR <M> TO RETURN TO THE MAIN MENU."},
};

// The closing text is 80 characters long and fills the row from column 1, so it has no room to
// grow.
const SearchKind search_by_defendant_kind{
    .field = records::Field::name,
    .title = {4, 29, "SEARCHING BY DEFENDANT'S NAME"},
    .first_line = {6, 3,
                   "THIS SECTION WILL SEARCH FOR AN ENTRY BY DEFENDANT'S NAME. YOU MUST ENTER THE"},
    .second_line = {7, 9, "DEFENDANT'S NAME CLOSE TO THE SAME WAY IT WAS ORIGINALLY ENTERED."},
    .hint = {10, 11, "Type <EXIT> To Return To Menu."},
    .prompt_column = 10,
    .prompt = "Enter The Name You Are Looking For:  ",
    .empty_text_asked_again = false,
    .hit_title = {3, 29, "SEARCHING BY DEFENDANT'S NAME"},
    .next_hit = {22, 1, "PRESS <ENTER> FOR THE NEXT LISTING UNDER THE NAME: "},
    .continue_column = 79,
    .last_hit = {21, 16, "THIS IS THE LAST LISTING UNDER THE NAME: "},
    .not_found_before = {11, 11, "DEFENDANT "},
    .not_found_after = "'S RECORD HAS NOT BEEN FOUND",
    .closing = {22, 1,
                "PRESS <ENTER> TO SEARCH FOR ANOTHER DEFENDANT OR <M> TO RETURN TO THE MAIN MENU."},
};

// An eight-character date takes columns 61 to 68 of the next-hit row, so the answer starts right
// after it at 69.
const SearchKind search_by_date_of_arrest_kind{
    .field = records::Field::date_of_arrest,
    .title = {4, 26, "SEARCHING BY DATE OF ARREST"},
    .first_line = {6, 12, "THIS SECTION WILL SEARCH FOR AN ENTRY BY DATE OF ARREST."},
    .second_line = {7, 4,
                    "YOU MUST ENTER THE DATE OF ARREST THE SAME WAY IT WAS ENTERED ORIGINALLY."},
    .hint = {10, 10, "Type <EXIT> To Return To Menu."},
    .prompt_column = 9,
    .prompt = "Enter The Date Of Arrest You Are Looking For:  ",
    .empty_text_asked_again = false,
    .hit_title = {3, 28, "SEARCHING BY DATE OF ARREST"},
    .next_hit = {22, 10, "PRESS <ENTER> FOR THE NEXT LISTING OF ARREST DATE: "},
    .continue_column = 69,
    .last_hit = {21, 14, "THIS IS THE LAST LISTING UNDER ARREST DATE: "},
    .not_found_before = {11, 11, "ARREST DATE: "},
    .not_found_after = " HAS NOT BEEN FOUND",
    .closing = {22, 2,
                "PRESS <ENTER> TO SEARCH FOR ANOTHER ENTRY OR <M> TO RETURN TO THE MAIN MENU."},
};

}  // namespace blotbook::recordbook
