/*
 * Draws the two closing screens one after the other, each on a cleared screen and each held by a
 * pause before control goes on.
 */
#include "recordbook/quit.h"

#include <string>

#include "recordbook/block_letters.h"
#include "recordbook/operation_screen.h"
#include "screen/block_letters.h"

namespace blotbook::recordbook {
namespace {

using screen::full_block;
using screen::lower_half_block;
using screen::medium_shade;
using screen::upper_half_block;

// The frame covers columns 9 to 70, since 9 + 62 - 1 = 70.
constexpr int frame_column = 9;
constexpr int frame_width = 62;

// Rows 1 to 8 stay as the clearing left them; BLOTBOOK on rows 9 to 14 from column 10.
void farewell_banner(console::Console& console) {
  console.clear();
  write_title_letters(console, 9);
  console.locate(18, 31);
  console.write("Be Careful Out There");
  // During the pause the cursor stands in the last cell of the screen, away from the text.
  console.locate(25, 80);
  pause(console);
}

void leaving_screen(console::Console& console) {
  console.clear();
  // Set after the clearing, so the colours apply to what is written from here on.
  console.colours(15, 4);
  const std::string shaded = full_block + std::string(frame_width - 2, medium_shade) + full_block;
  // Braces make a string of these two characters; parentheses would take the first as a count. The
  // row is 2 + 58 + 2 = 62 wide, like the shaded one.
  const std::string open = std::string{full_block, medium_shade} +
                           std::string(frame_width - 4, ' ') +
                           std::string{medium_shade, full_block};
  const auto frame_row = [&](int row, const std::string& text) {
    console.locate(row, frame_column);
    console.write(text);
  };
  frame_row(9, std::string(frame_width, lower_half_block));
  frame_row(10, shaded);
  for (int row = 11; row <= 15; ++row) frame_row(row, open);
  frame_row(16, shaded);
  frame_row(17, std::string(frame_width, upper_half_block));
  // Row 13 is the middle of rows 9 to 17. The text comes after the frame because the blanks of the
  // open rows would wipe it out.
  console.locate(13, 30);
  console.write("Leaving  *BLOTBOOK*");
  pause(console);
}

}  // namespace

void quit(Session& session) {
  farewell_banner(session.console);
  leaving_screen(session.console);
}

}  // namespace blotbook::recordbook
