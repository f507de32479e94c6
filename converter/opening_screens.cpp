/*
 * Shows the screens that come before the first question: a banner held for a pause, then a title
 * and an explanation that each end in a prompt. show_opening_screens runs them in that order, and
 * each one clears the screen before it draws.
 */
#include <array>
#include <string_view>

#include "converter/banner.h"
#include "converter/utility.h"

namespace blotbook::converter {
namespace {

void show_title_screen(Utility& utility) {
  console::Console& console = utility.console;
  console.clear();
  write_at(console, 11, 35, "*BLOTBOOK*");
  write_at(console, 13, 28, "FILE CONVERSION UTILITY");
  write_at(console, 14, 22, "TO CONVERT FROM VERSION 3.x TO 5.00");
  write_at(console, 16, 35, console.date());
  console.locate(20, 10);
  // The answer is dropped: the prompt only holds the screen, and the tone follows once it returns.
  console.item_prompt("Press <Enter> To Continue ");
  utility_tone(utility);
}

void show_explanation_screen(Utility& utility) {
  constexpr std::array<std::string_view, 7> explanation{
      "This *BLOTBOOK* Utility will allow you to transfer the data from the older",
      "versions of *BLOTBOOK* to the new format used with Version 5.00.  You must",
      "use this conversion utility before you run *BLOTBOOK*  Version #5.00.  You",
      "will be asked for the CURRENT Drive and Path and Year of the file you want",
      "to convert. Then you will need to supply the NEW Drive and Path (it may be",
      "the same as the old) for the converted file.  If there any other questions",
      "please read the update.doc file accompanying this program.",
  };
  console::Console& console = utility.console;
  console.clear();
  write_header(utility);
  int row = 10;
  // The seven lines take rows 10 to 16, between the header, which ends on row 6, and the prompt on
  // row 20.
  for (const std::string_view line : explanation) write_at(console, row++, 3, line);
  console.locate(20, 10);
  console.item_prompt("Press <Enter> To Continue :");
  utility_tone(utility);
}

}  // namespace

void show_opening_screens(Utility& utility) {
  console::Console& console = utility.console;
  console.clear();
  for (const std::string& row : opening_banner_rows()) console.write(row, true);
  // The banner has no prompt, so without this pause the title screen would clear it at once.
  utility_pause(utility);
  show_title_screen(utility);
  show_explanation_screen(utility);
}

}  // namespace blotbook::converter
