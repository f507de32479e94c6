/*
 * Takes the program from its start to the first menu background. start_up reads the settings and
 * chooses the opener of the year stores before anything is drawn, then shows two title screens and
 * hands back the session. Full screens are built as lists of 80-character rows and written one
 * after another, while the second title places single texts by row and column.
 * draw_menu_background can also be called by itself and leaves its colours set.
 */
#include "recordbook/start_up.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/numbers.h"
#include "machine/errors.h"
#include "recordbook/block_letters.h"
#include "recordbook/operation_screen.h"
#include "records/uri_password.h"
#include "records/yearly_data_file.h"
#include "screen/block_letters.h"
#include "version/version.h"

namespace blotbook::recordbook {
namespace {

constexpr int row_width = machine::screen_columns;

std::string repeated(int count, char character) {
  return std::string(static_cast<std::size_t>(count), character);
}

// Forty repeats of the two characters fill a row of 80 columns.
std::string pairs(char first, char second) {
  std::string pattern;
  for (int i = 0; i < row_width / 2; ++i) pattern += {first, second};
  return pattern;
}

// The full-screen writers do not move the cursor between rows, so each row must be exactly 80
// characters long or the rows after it shift. Longer text is cut.
std::string padded(std::string text) {
  text.resize(row_width, ' ');
  return text;
}

// The four-row frame above and below the first title screen's lettering.
ScreenRows frame_rows() {
  const std::string inner_top = pairs(static_cast<char>(201), static_cast<char>(187));
  const std::string inner_bottom = pairs(static_cast<char>(200), static_cast<char>(188));
  // Cutting the pattern to 78 characters keeps 39 whole pairs and leaves a blank column at each
  // side.
  return {" " + repeated(78, screen::lower_half_block) + " ", " " + inner_top.substr(0, 78) + " ",
          " " + inner_bottom.substr(0, 78) + " ",
          " " + repeated(78, screen::upper_half_block) + " "};
}

void first_title_screen(console::Console& console) {
  console.tone(350, 11);
  const ScreenRows frame = frame_rows();
  // A copy, because the same frame is added again at the bottom. The rows come to 23 in all: 4 of
  // frame, 15 between and 4 of frame.
  ScreenRows rows = frame;
  rows.push_back(padded(""));
  for (std::string& row : title_letter_rows()) rows.push_back(std::move(row));
  rows.push_back(padded(""));
  for (std::string& row : version_letter_rows()) rows.push_back(std::move(row));
  rows.push_back(padded(repeated(16, ' ') + "A Law Enforcement Officer's Record Keeping Program"));
  for (int i = 0; i < 3; ++i) rows.push_back(padded(""));
  rows.insert(rows.end(), frame.begin(), frame.end());
  console.locate(1, 1);
  for (const std::string& row : rows) console.write(row);
  // The cursor waiting at the end of row 23 shows at the start of row 24.
  console.locate(24, 1);
  pause(console);
}

// A value written from a column, cut where the row ends so that it never runs into the
// row below.
void write_in_row(console::Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  // From column 28, for example, at most 53 characters are written. The column must lie within the
  // row, since a negative count would turn into a huge one.
  console.write(text.substr(0, static_cast<std::size_t>(row_width - column + 1)));
}

int owner_name_column(const settings::Settings& settings) {
  // The lengths become double before the subtraction, so a long name gives a negative middle
  // instead of an unsigned wrap-around. JOHN and SMITH give (78 - 9) / 2 = 34.5, which rounds to
  // the even 34; 77 letters or more end up in column 1.
  const double middle =
      console::round_half_even((78.0 - static_cast<double>(settings.owner_second_part.size()) -
                                static_cast<double>(settings.owner_first_part.size())) /
                               2.0);
  return middle < 1 ? 1 : static_cast<int>(middle);
}

void second_title_screen(Session& session) {
  console::Console& console = session.console;
  const settings::Settings& settings = session.settings;
  write_in_row(console, 7, 36, "*BLOTBOOK*");
  write_in_row(console, 9, 33, "Version # " + std::string(version::printed));
  write_in_row(console, 11, 20, "A Law Enforcement Officer's Record Book");
  write_in_row(console, 12, 35, "For Use By");
  write_in_row(console, 13, owner_name_column(settings), settings.owner_name());
  write_in_row(console, 15, 35, console.date());
  write_in_row(console, 16, 28, "Installed On: " + settings.installation_date);
  console.locate(25, 80);
  pause(session.console);
  console.tone(300, 10);
}

// The opener of the years the data path names. A database's URI is refused with a
// password in it (it would show in the process list), else its years readied, before the
// titles rather than at the first year.
records::YearStoreOpener years_of(const machine::HostFiles& files, const std::string& data_path,
                                  const DatabaseYears& database_years) {
  if (records::is_database_uri(data_path)) {
    // This comes before the call to database_years, so a URI holding a password is not handed on
    // to it.
    if (records::uri_holds_password(data_path)) {
      throw machine::FatalError(machine::permission_denied, records::data_path_password_refused);
    }
    if (database_years) return database_years(data_path);
  }
  // Also reached for a database's URI when no database_years was given.
  return records::year_file_opener(files, data_path);
}

}  // namespace

Session start_up(console::Console& console, const DatabaseYears& database_years) {
  console.text_window(1, 25);
  settings::Settings settings = settings::read_settings(console.machine().files);
  // Must come before the session is made, which moves the settings away. An error thrown here or
  // while reading the settings leaves the screen without a title.
  records::YearStoreOpener open_year_store =
      years_of(console.machine().files, settings.data_path, database_years);
  // The session keeps a reference to the console, so the console must outlive it.
  Session session{console, std::move(settings), std::move(open_year_store)};
  // Any flag but 0 counts, negative ones too. The colours are set before the clear so that the
  // whole screen takes them.
  if (session.settings.colour_flag != 0) application_colours(console);
  console.clear();
  first_title_screen(console);
  console.clear();
  second_title_screen(session);
  // The background covers only rows 3 to 24, so what the title left in the other rows has to be
  // cleared first.
  console.clear();
  draw_menu_background(console);
  return session;
}

void draw_menu_background(console::Console& console) {
  const std::string top = pairs(static_cast<char>(201), static_cast<char>(187));
  // The corner codes stand in the opposite order from the title frame's lower row, and the pattern
  // runs the full 80 columns.
  const std::string bottom = pairs(static_cast<char>(188), static_cast<char>(200));
  ScreenRows rows{top, bottom};
  for (int i = 0; i < 3; ++i) rows.push_back(padded(""));
  for (std::string& row : menu_letter_rows()) rows.push_back(std::move(row));
  for (std::string& row : menu_word_rows()) rows.push_back(std::move(row));
  rows.push_back(padded(repeated(34, ' ') + "VERSION " + std::string(version::printed)));
  rows.push_back(top);
  rows.push_back(bottom);
  console.colours(6, 1);
  console.locate(3, 1);
  for (const std::string& row : rows) console.write(row);
  console.locate(24, 17);
  // The 45 characters of text and 19 blanks fill columns 17 to 80; columns 1 to 16 keep the
  // colours they had.
  console.write(std::string("CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER") + repeated(19, ' '));
}

}  // namespace blotbook::recordbook
