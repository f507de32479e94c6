#pragma once

#include "console/console.h"
#include "screen/block_letters.h"

namespace blotbook::recordbook {

using screen::ScreenRows;

// BLOTBOOK in shaded block letters from column 10: five rows of letters and the row of
// their bottom shadow.
ScreenRows title_letter_rows();
// BLOTBOOK from column 8 with a first letter eight rows high and the others six.
ScreenRows menu_letter_rows();
// MENU in five rows of full and upper half blocks from column 29.
ScreenRows menu_word_rows();
// VERSION 5.00 in small letters three rows high from column 15.
ScreenRows version_letter_rows();

// Writes the six rows of title_letter_rows() from first_row in the selected colours.
void write_title_letters(console::Console& console, int first_row);

}  // namespace blotbook::recordbook
