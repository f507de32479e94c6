/*
 * Checks the exact text made from small screens: the colour codes at each depth, and how many rows
 * are written. Each screen starts blank in attribute 0x07, and row_of or row_count takes the
 * result apart at its newlines.
 */
#include "terminal/last_screen.h"

#include <gtest/gtest.h>

namespace blotbook::terminal {
namespace {

// The text of one row, counted from 1.
std::string row_of(const std::string& text, int row) {
  std::size_t start = 1;  // after the leading carriage return
  for (int i = 1; i < row; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(TerminalLastScreen, GlyphsAndColoursOfEachCell) {
  auto screen = machine::blank_screen(0x07);
  screen[machine::cell_offset(1, 1)] = 201;  // ╔ black on cyan
  screen[machine::cell_offset(1, 1) + 1] = 0x30;
  screen[machine::cell_offset(1, 2)] = 4;  // ♦ bright white on red, blinking
  // 0xCF is the blink bit, background 4 and foreground 15. The PC's red is 4 but the terminal's is
  // 1, hence 41 below.
  screen[machine::cell_offset(1, 2) + 1] = 0xCF;
  const std::string rest(78, ' ');
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::sixteen), 1),
            "\x1b[0;30;46m╔\x1b[0;97;41;5m♦\x1b[0;37;40m" + rest + "\x1b[0m");
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::eight), 1),
            "\x1b[0;30;46m╔\x1b[0;1;37;41;5m♦\x1b[0;37;40m" + rest + "\x1b[0m");
  // Without colours the red background leaves no trace; only bold and blink remain.
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::none), 1),
            "\x1b[0;7m╔\x1b[0;1;5m♦\x1b[0m" + rest + "\x1b[0m");
}

int row_count(const std::string& text) {
  int rows = 0;
  for (const char c : text) rows += c == '\n';
  return rows;
}

TEST(TerminalLastScreen, RowsOfEightyCellsDownToTheLastThatIsNotBlank) {
  auto screen = machine::blank_screen(0x07);
  EXPECT_EQ(last_screen_text(screen, ColourDepth::sixteen), "\r");
  screen[machine::cell_offset(2, 1)] = 'F';
  // Row 4 has a colour but no character, so the text ends after row 2, while the blank row 1 above
  // it is kept.
  screen[machine::cell_offset(4, 1) + 1] = 0x30;  // a coloured blank row is still blank
  const std::string text = last_screen_text(screen, ColourDepth::sixteen);
  EXPECT_EQ(row_count(text), 2);
  EXPECT_EQ(row_of(text, 1), "\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[0m");
  screen[machine::cell_offset(25, 80)] = '#';
  EXPECT_EQ(row_count(last_screen_text(screen, ColourDepth::sixteen)), 25);
}

}  // namespace
}  // namespace blotbook::terminal
