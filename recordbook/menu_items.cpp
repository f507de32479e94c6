/*
 * Defines the five menus of the bar and ties each selectable row to the operation that performs
 * it. The order of the arrays is the numbering: menus() gives out the rows in that order, and
 * chosen_item() turns a one-based menu and item pair back into its row, so moving a row changes
 * the number it answers to.
 */
#include "recordbook/menu_items.h"

#include "recordbook/add_entries.h"
#include "recordbook/adjudication.h"
#include "recordbook/delete_entries.h"
#include "recordbook/edit_entries.h"
#include "recordbook/printed_listing.h"
#include "recordbook/quit.h"
#include "recordbook/screen_listing.h"
#include "recordbook/searches.h"
#include "recordbook/shell.h"

namespace blotbook::recordbook {
namespace {

// Adjudication and the searches open the year once per case or search, and close it
// before the question that follows.
const MenuItem case_management[] = {
    {" Add A Case    ", 2, add_entries},    {" Edit A Case   ", 2, edit_entries},
    {" AdJudication  ", 4, adjudication},   {"~15"},
    {" Delete A Case ", 2, delete_entries},
};
const MenuItem listings[] = {
    {" Print To Screen    ", 11, screen_listing},
    {"~20"},
    {" For Printer Output ", 6, print_listing},
};
const MenuItem search[] = {
    {" By Case Number ", 5, search_by_case_number},
    {" By Defendant   ", 5, search_by_defendant},
    {" By Date Of Arrest ", 13, search_by_date_of_arrest},
};
const MenuItem utilities[] = {
    {" Change Working Year ", 2, change_working_year},
    {"~21"},
    {.text = " Shell To DOS        ", .hot = 2, .operation = shell, .bell = false},
};
const MenuItem exit_menu[] = {
    {.text = " Quit *BLOTBOOK* ", .hot = 2, .operation = quit, .ends_program = true},
};

// The width is that of the menu's longest text; where there is a separator, its digits repeat it,
// as 15 and "~15".
const Menu bar_menus[] = {
    {15, case_management}, {20, listings}, {19, search}, {21, utilities}, {17, exit_menu},
};

}  // namespace

std::span<const Menu> menus() {
  return bar_menus;
}

// Null for a choice that names no row, such as {0, 0} after Esc or {1, 0} after a release on a
// separator; {3, 2} gives By Defendant.
const MenuItem* chosen_item(MenuChoice choice) {
  if (choice.menu < 1 || choice.menu > static_cast<int>(std::size(bar_menus))) return nullptr;
  const std::span<const MenuItem> items = bar_menus[choice.menu - 1].items;
  if (choice.item < 1 || choice.item > static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(choice.item - 1)];
}

}  // namespace blotbook::recordbook
