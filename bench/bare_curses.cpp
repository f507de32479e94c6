// The bare ncursesw program that the start-up benchmark measures BLOTBOOK against: one
// 80 x 25 screen drawn, then each key echoed on the last row with its count, until q. Its
// echo is a std::string, so it loads the C++ library as every C++ program does.
#include <curses.h>

#include <clocale>
#include <string>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  for (int row = 0; row < LINES; ++row) {
    for (int column = 0; column < COLS; ++column) mvaddch(row, column, 'A' + (row + column) % 26);
  }
  mvaddstr(0, 0, "BARE CURSES SCREEN");
  refresh();
  int count = 0;
  for (int key; (key = getch()) != 'q';) {
    const std::string echo = "key " + std::to_string(++count) + ": " + std::to_string(key) + "   ";
    mvaddstr(LINES - 1, 0, echo.c_str());
    refresh();
  }
  endwin();
  return 0;
}
