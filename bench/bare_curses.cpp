// The bare ncursesw program that the start-up benchmark measures BLOTBOOK against: one
// 80 x 25 screen drawn, then each key echoed on the last row with its count, until q.
#include <curses.h>

#include <clocale>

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
    mvprintw(LINES - 1, 0, "key %d: %-8d", ++count, key);
    refresh();
  }
  endwin();
  return 0;
}
