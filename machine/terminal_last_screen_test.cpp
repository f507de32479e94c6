/*
 * Checks the text that last_screen_text makes from a screen image: the escape sequences for each
 * colour depth and the number of rows written. The screens start blank and get a few cells
 * changed, and the helpers cut the resulting text into rows at its line feeds.
 */
#include "machine/terminal_last_screen.h"

#include <gtest/gtest.h>

namespace blotbook::machine {
namespace {

std::array<std::uint8_t, screen_bytes> blank_screen() {
  std::array<std::uint8_t, screen_bytes> screen{};
  // A cell is a character byte followed by its attribute, here a blank in white on black.
  for (std::size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = ' ';
    screen[i + 1] = 0x07;
  }
  return screen;
}

// The text of one row, counted from 1.
std::string row_of(const std::string& text, int row) {
  std::size_t start = 1;  // after the leading carriage return
  // The row must exist: without another line feed, npos + 1 wraps to 0 and the search starts over
  // at the top.
  for (int i = 1; i < row; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(TerminalLastScreen, GlyphsAndColoursOfEachCell) {
  auto screen = blank_screen();
  screen[cell_offset(1, 1)] = 201;  // ╔ black on cyan
  screen[cell_offset(1, 1) + 1] = 0x30;
  screen[cell_offset(1, 2)] = 4;  // ♦ bright white on red, blinking
  // 0xCF splits into the blink bit, background 4 (red) and foreground 15 (bright white).
  screen[cell_offset(1, 2) + 1] = 0xCF;
  const std::string rest(78, ' ');
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::sixteen), 1),
            "\x1b[0;30;46m╔\x1b[0;97;41;5m♦\x1b[0;37;40m" + rest + "\x1b[0m");
  // Eight colours have no code 97, so bright white becomes bold plus 37.
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::eight), 1),
            "\x1b[0;30;46m╔\x1b[0;1;37;41;5m♦\x1b[0;37;40m" + rest + "\x1b[0m");
  EXPECT_EQ(row_of(last_screen_text(screen, ColourDepth::none), 1),
            "\x1b[0;7m╔\x1b[0;1;5m♦\x1b[0m" + rest + "\x1b[0m");
}

int row_count(const std::string& text) {
  int rows = 0;
  for (const char c : text) rows += c == '\n';
  return rows;
}

TEST(TerminalLastScreen, RowsOfEightyCellsDownToTheLastThatIsNotBlank) {
  auto screen = blank_screen();
  EXPECT_EQ(last_screen_text(screen, ColourDepth::sixteen), "\r");
  screen[cell_offset(2, 1)] = 'F';
  screen[cell_offset(4, 1) + 1] = 0x30;  // a coloured blank row is still blank
  const std::string text = last_screen_text(screen, ColourDepth::sixteen);
  EXPECT_EQ(row_count(text), 2);
  EXPECT_EQ(row_of(text, 1), "\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[0m");
  screen[cell_offset(25, 80)] = '#';
  EXPECT_EQ(row_count(last_screen_text(screen, ColourDepth::sixteen)), 25);
}

}  // namespace
}  // namespace blotbook::machine
