/*
 * Gathers the help text as a list of rows, then draws it in a window whose height follows from
 * their number, waits for a key and closes the window. help_lines puts the rows together from the
 * session's settings, with data_folder and year_file wording what may be missing and fitted
 * keeping host texts inside the border. The mouse pointer is hidden before the window opens and
 * shown again after it closes.
 */
#include "recordbook/help_window.h"

#include <string>
#include <vector>

#include "machine/errors.h"
#include "records/year_store.h"
#include "records/yearly_data_file.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "version/version.h"

namespace blotbook::recordbook {
namespace {

constexpr std::int16_t top = 3;
constexpr std::int16_t left = 9;
constexpr std::int16_t right = 72;
// 62 columns, 10 to 71, between the two borders.
constexpr int inside_width = right - left - 1;
constexpr std::int16_t window_colours = 0x70;  // black on light grey, as the menu's boxes
// Bright white on the same light grey.
constexpr std::int16_t title_colours = 0x7F;
constexpr std::int16_t single_line = 2;

// A host text as one row of the window: what code page 437 cannot show the same as
// ASCII becomes "?", and a text too long keeps its end, the part that names the file.
std::string fitted(std::string text, std::size_t width) {
  // Works byte by byte, so a character of several bytes gives as many question marks.
  for (char& character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code > 0x7E) character = '?';
  }
  // The dots count towards the width: at 44, a text of 50 characters keeps its last 41. The width
  // must be at least 3, since the subtraction is unsigned.
  if (text.size() > width) text = "..." + text.substr(text.size() - (width - 3));
  return text;
}

std::string data_folder(Session& session) {
  const std::string& data_path = session.settings.data_path;
  try {
    // Any year would do, for only the folder of the resolved name is kept.
    const auto file =
        session.console.machine().files.resolve(records::yearly_file_name(data_path, "00"));
    return file.parent_path().string();
  } catch (const machine::FatalError&) {
    // An unresolved folder must not keep the help from opening, so the setting itself is shown.
    return data_path + " (not found)";
  }
}

// A database's years have no file: the year alone.
std::string year_file(Session& session, bool in_database) {
  if (!session.working_year.chosen) return "none yet: the first operation asks for the year";
  const std::string year = "the year " + session.working_year.year;
  // The empty path gives the file name alone; the folder has its own row.
  return in_database ? year
                     : records::yearly_file_name("", session.working_year.year) + ", " + year;
}

std::vector<std::string> help_lines(Session& session, bool mouse_enabled) {
  // 44 columns. Rows start in column 11 and the labels before these values take 17, so a full
  // value ends in column 71, just inside the border.
  constexpr std::size_t value_width = inside_width - 2 - 16;
  std::vector<std::string> lines = {
      "Keys of the menu",
      "  Left, Right    move along the bar, or to the next menu",
      "  Enter          open the lit menu; choose the lit item",
      "  Up, Down       move through the open menu",
      "  bright letter  open that menu, or choose that item",
      "  Esc            close the open menu",
  };
  if (mouse_enabled) {
    lines.push_back("Mouse: press on the bar to open a menu, release on an item");
    lines.push_back("  to choose it; release elsewhere closes the menu");
  } else {
    lines.push_back("Mouse: not used (IM on the command line)");
    // Keeps this branch at two rows like the other, so the window is equally high with or without
    // the mouse.
    lines.push_back("");
  }
  lines.push_back("");
  const std::string& data_path = session.settings.data_path;
  const bool in_database = records::is_database_uri(data_path);
  if (in_database) {
    lines.push_back("  Database:      " + fitted(data_path, value_width));
    lines.push_back("  Year:          " + fitted(year_file(session, true), value_width));
  } else {
    lines.push_back("  Data folder:   " + fitted(data_folder(session), value_width));
    lines.push_back("  Year file:     " + fitted(year_file(session, false), value_width));
  }
  lines.push_back("  Listings go to " +
                  fitted(session.console.machine().printer().destination(), value_width));
  lines.push_back("");
  std::string version_line = "Version " + std::string(version::number);
  // Pads the version so that the key prompt starts at a fixed place; a longer version text would
  // be cut at 36.
  version_line.resize(36, ' ');
  lines.push_back(version_line + "Press any key to go on");
  return lines;
}

void write_in_window(screen::Toolkit& toolkit, std::string text, int row, int column,
                     std::int16_t attribute) {
  auto screen_row = static_cast<std::int16_t>(row);
  auto screen_column = static_cast<std::int16_t>(column);
  screen::SCRWRITE(toolkit, text, screen_row, screen_column, attribute);
}

void mouse_pointer(screen::Toolkit& toolkit, std::int16_t function) {
  std::int16_t b = 0, c = 0, d = 0, enabled = 1;
  screen::MOUSECALL(toolkit, function, b, c, d, enabled);
}

}  // namespace

void show_help(Session& session, screen::Toolkit& toolkit, bool mouse_enabled) {
  const std::vector<std::string> lines = help_lines(session, mouse_enabled);
  std::int16_t box_top = top, box_left = left, box_right = right;
  // Two rows down to the first line and one blank row after the last: 14 lines fill rows 5 to 18
  // and put the bottom border on row 20.
  auto box_bottom = static_cast<std::int16_t>(top + 2 + static_cast<int>(lines.size()) + 1);
  std::int16_t attribute = window_colours, style = single_line, shadow = 1;
  mouse_pointer(toolkit, 2);
  screen::WINOPEN(toolkit, box_top, box_left, box_bottom, box_right, attribute, style, shadow);
  // Written after WINOPEN because it lies on the top border. Its 15 characters are centred from
  // column 33: 9 + 23 + 1.
  write_in_window(toolkit, " BLOTBOOK HELP ", top, left + (inside_width - 15) / 2 + 1,
                  title_colours);
  int row = top + 2;
  for (const std::string& line : lines) {
    write_in_window(toolkit, line, row++, left + 2, window_colours);
  }
  session.console.wait_key();
  screen::WINCLOSE(toolkit);
  mouse_pointer(toolkit, 1);
}

}  // namespace blotbook::recordbook
