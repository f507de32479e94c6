/*
 * Runs start_up on a scripted machine and checks what a user would see and hear. Each run gets its
 * own directory with a chosen BLOTBOOK.DEF, or none, and the machine records the screens shown,
 * the tones and the clock. The helpers turn screen memory into rows of plain characters, so that
 * whole screens can be compared with pictures written out in the source. The tests cover both
 * titles and the menu background, the timing, the returned session, long texts, and settings
 * errors that must stop the program before it draws.
 */
#include "recordbook/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/errors.h"
#include "machine/pc_timer.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

using testing::Screen;

// Rows of a screen with the block and frame characters as readable stand-ins.
std::vector<std::string> picture(const Screen& screen, int first_row, int last_row) {
  std::vector<std::string> rows;
  for (int row = first_row; row <= last_row; ++row) {
    std::string text;
    for (int column = 1; column <= machine::screen_columns; ++column) {
      // Rows and columns count from 1, as the console's do; cell_offset turns them into the place
      // of the character in screen memory.
      const std::uint8_t character = screen[machine::cell_offset(row, column)];
      switch (character) {
        case 177:
          text += '#';
          break;
        case 219:
          text += 'X';
          break;
        case 220:
          text += '_';
          break;
        case 223:
          text += '^';
          break;
        case 201:
          text += '[';
          break;
        case 187:
          text += ']';
          break;
        case 200:
          text += '{';
          break;
        case 188:
          text += '}';
          break;
        default:
          text += character < 128 ? static_cast<char>(character) : '?';
      }
    }
    rows.push_back(text);
  }
  return rows;
}

std::string blank_row() {
  return std::string(80, ' ');
}

// A row of blanks with texts placed at their columns.
std::string row_with(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row = blank_row();
  // Replacing as many characters as the text has keeps the row at 80, provided the text ends by
  // column 80; a longer one would lengthen the row and fail the comparison.
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row;
}

// Rows 1 to 4 of the first title and again rows 20 to 23, each with a blank column at both sides.
const std::vector<std::string> title_frame{
    " ______________________________________________________________________________ ",
    " [][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][] ",
    " {}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{} ",
    " ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ ",
};

// All 25 rows of the first title: the frame, 15 rows of lettering and text, the frame again, and
// two rows that the title leaves blank.
std::vector<std::string> first_title_picture() {
  std::vector<std::string> rows = title_frame;
  const std::vector<std::string> middle{
      "                                                                                ",
      "         #####_  ##_      ####_  ######_ #####_   ####_   ####_  ##_ ##_        ",
      "         ##X^##_ ##X     ##X^##_  ^##X^^ ##X^##_ ##X^##_ ##X^##_ ##X##X^        ",
      "         #####X^ ##X     ##X ##X   ##X   #####X^ ##X ##X ##X ##X ####X^         ",
      "         ##X^##_ ##X     ##X ##X   ##X   ##X^##_ ##X ##X ##X ##X ##X##_         ",
      "         #####X^ ######_  ####X^   ##X   #####X^  ####X^  ####X^ ##X ##_        ",
      "          ^^^^^   ^^^^^^   ^^^^     ^^    ^^^^^    ^^^^    ^^^^   ^^  ^^        ",
      "                                                                                ",
      "              X X X^^ X^X X^^ ^X^ X^X X^ X   X^^     X^X X^X                    ",
      "              X X X^  XX^ ^^X  X  X X X ^X   ^^X X^X X X X X                    ",
      "               ^  ^^^ ^ ^ ^^^ ^^^ ^^^ ^  ^   ^^^ ^^^ ^^^ ^^^                    ",
      "                A Law Enforcement Officer's Record Keeping Program              ",
      "                                                                                ",
      "                                                                                ",
      "                                                                                ",
  };
  rows.insert(rows.end(), middle.begin(), middle.end());
  rows.insert(rows.end(), title_frame.begin(), title_frame.end());
  rows.push_back(blank_row());
  rows.push_back(blank_row());
  return rows;
}

// Rows 3 to 24 of the screen. Unlike the title frame, the borders reach both edges, and the lower
// row of each has its corners the other way round.
const std::vector<std::string> menu_background_picture{
    "[][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][]",
    "}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "       ######_                                                                  ",
    "       ##X^^##_                                                                 ",
    "       ##X  ##X ##_      ####_  ######_ #####_   ####_   ####_  ##_ ##_         ",
    "       ######X^ ##X     ##X^##_  ^##X^^ ##X^##_ ##X^##_ ##X^##_ ##X##X^         ",
    "       ##X^^##_ ##X     ##X ##X   ##X   #####X^ ##X ##X ##X ##X ####X^          ",
    "       ##X  ##X ##X     ##X ##X   ##X   ##X^##_ ##X ##X ##X ##X ##X##_          ",
    "       ######X^ ######_  ####X^   ##X   #####X^  ####X^  ####X^ ##X ##_         ",
    "        ^^^^^^   ^^^^^^   ^^^^     ^^    ^^^^^    ^^^^    ^^^^   ^^  ^^         ",
    "                            XXX XXX XX^^^^ XXX  XX XX   XX                      ",
    "                            XX^X^XX XX     XX^X XX XX   XX                      ",
    "                            XX ^ XX XX^^^  XX ^XXX XX   XX                      ",
    "                            XX   XX XX     XX  ^XX XX   XX                      ",
    "                            ^^   ^^ ^^^^^^ ^^   ^^ ^^^^^^^                      ",
    "                                  VERSION  5.0                                  ",
    "[][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][][]",
    "}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{",
    "                CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER                   ",
};

// The second part of the name comes before the first, as in the file itself. The empty fifth item
// is the data path, so these runs use year files and no database.
std::string settings_text(std::string colour_flag, std::string second = "SMITH",
                          std::string first = "JOHN") {
  return testing::settings_text({colour_flag, "0", second, first, "", "01-02-1990"});
}

// Start-up in a fresh directory holding this BLOTBOOK.DEF, or none.
struct StartUpRun : testing::Scenario<> {
  explicit StartUpRun(const std::optional<std::string>& settings_file) {
    // Removed first so that a run given no text really has no settings file; remove does not fail
    // when there is none. The file is read only when start_up is called, so changing it after the
    // scenario is built is early enough.
    std::filesystem::remove(directory.path() / "BLOTBOOK.DEF");
    if (settings_file) directory.write("BLOTBOOK.DEF", *settings_file);
  }
};

TEST(StartUp, ShowsBothTitleScreensAndTheMenuBackgroundInTheColoursOfTheFlag) {
  // Only the flag 0 keeps the attribute 0x07; 7 and -1 stand beside 1 to show that any other
  // value, negative ones included, selects the application colours.
  const struct {
    const char* colour_flag;
    std::uint8_t attribute;
  } cases[] = {{"0", 0x07}, {"1", 0x30}, {"7", 0x30}, {"-1", 0x30}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("colour flag ") + test.colour_flag);
    StartUpRun run(settings_text(test.colour_flag));
    start_up(run.console);
    // The checks below index both screens, so a wrong count must end the test here.
    ASSERT_EQ(run.machine.shown.size(), 2U);

    const testing::RecordingMachine::Shown& first = run.machine.shown[0];
    EXPECT_EQ(picture(first.screen, 1, 25), first_title_picture());
    EXPECT_TRUE(testing::has_attribute(first.screen, 1, 25, 1, 80, test.attribute));
    // The 23 title rows end at column 80 of row 23, and the cursor is then placed explicitly at
    // the start of the next row.
    EXPECT_EQ(first.cursor.row, 24);
    EXPECT_EQ(first.cursor.column, 1);

    const testing::RecordingMachine::Shown& second = run.machine.shown[1];
    // The index is the row less one, so expected[6] is row 7. Rows not filled in below must be
    // blank, which also shows that the first title was cleared.
    std::vector<std::string> expected(25, blank_row());
    expected[6] = row_with({{36, "*BLOTBOOK*"}});
    expected[8] = row_with({{33, "Version #  5.0"}});
    expected[10] = row_with({{20, "A Law Enforcement Officer's Record Book"}});
    expected[11] = row_with({{35, "For Use By"}});
    // The nine letters of the name give (78 - 9) / 2 = 34.5, rounded to the even column 34.
    expected[12] = row_with({{34, "JOHN SMITH"}});
    expected[14] = row_with({{35, "03-15-1991"}});
    expected[15] = row_with({{28, "Installed On: 01-02-1990"}});
    EXPECT_EQ(picture(second.screen, 1, 25), expected);
    EXPECT_TRUE(testing::has_attribute(second.screen, 1, 25, 1, 80, test.attribute));
    EXPECT_EQ(second.cursor.row, 25);
    EXPECT_EQ(second.cursor.column, 80);

    const Screen& menu = run.machine.screen;
    EXPECT_EQ(picture(menu, 3, 24), menu_background_picture);
    // Rows 1, 2 and 25 lie outside the background and must be blank, with nothing left over from
    // the second title.
    EXPECT_EQ(picture(menu, 1, 2), std::vector<std::string>(2, blank_row()));
    EXPECT_EQ(picture(menu, 25, 25), std::vector<std::string>{blank_row()});
    EXPECT_TRUE(testing::has_attribute(menu, 1, 2, 1, 80, test.attribute));
    // The attribute holds the background in its high half and the foreground in its low half:
    // brown 6 on blue 1 is 0x16.
    EXPECT_TRUE(testing::has_attribute(menu, 3, 23, 1, 80, 0x16));
    // The last line is written from column 17, so the columns before it keep the colours of the
    // flag.
    EXPECT_TRUE(testing::has_attribute(menu, 24, 24, 1, 16, test.attribute));
    EXPECT_TRUE(testing::has_attribute(menu, 24, 24, 17, 80, 0x16));
    EXPECT_TRUE(testing::has_attribute(menu, 25, 25, 1, 80, test.attribute));
    // The menu background leaves its colours set on the console, and what is drawn next starts
    // from them.
    EXPECT_EQ(run.console.foreground(), 6);
    EXPECT_EQ(run.console.background(), 1);
  }
}

TEST(StartUp, TonesAndPausesComeInOrderOnTheClock) {
  StartUpRun run(settings_text("1"));
  const std::int64_t start = run.machine.clock_milliseconds;
  start_up(run.console);
  using Tone = testing::ScriptedMachine::Tone;
  EXPECT_EQ(run.machine.tones, (std::vector<Tone>{{350, 11}, {300, 10}}));
  ASSERT_EQ(run.machine.shown.size(), 2U);
  const auto& first = run.machine.shown[0];
  const auto& second = run.machine.shown[1];
  // The 350 Hz tone sounds before the first title; the 300 Hz tone after the second pause.
  EXPECT_EQ(first.tones_before, 1U);
  EXPECT_EQ(second.tones_before, 1U);
  // Only the opening tone lies between the start and the first title, so reading the settings and
  // drawing take no time on the scripted clock.
  EXPECT_EQ(first.since_milliseconds - start, machine::milliseconds_of_ticks(11));
  // Each pause ends at the first clock tick more than 4 seconds on: 73 ticks of 1/18.2 s.
  const auto ticks = [](std::int64_t from, std::int64_t to) {
    return machine::ticks_of(to) - machine::ticks_of(from);
  };
  EXPECT_EQ(ticks(first.since_milliseconds, second.since_milliseconds), 73U);
  // The closing tone lasts 10 ticks and runs after the second pause, so it is taken off the final
  // clock to leave the end of that pause.
  EXPECT_EQ(ticks(second.since_milliseconds,
                  run.machine.clock_milliseconds - machine::milliseconds_of_ticks(10)),
            73U);
}

TEST(StartUp, KeepsTheSettingsWithNoWorkingYearChosen) {
  StartUpRun run(settings_text("1"));
  const Session session = start_up(run.console);
  EXPECT_FALSE(session.working_year.chosen);
  EXPECT_FALSE(session.working_year.changing);
  EXPECT_EQ(session.settings.owner_name(), "JOHN SMITH");
  EXPECT_EQ(session.settings.installation_date, "01-02-1990");
}

TEST(StartUp, OwnerNameIsCentredWithHalvesToEvenAndLongNamesStartInColumnOne) {
  // The halves cover both directions: always rounding up would put 34.5 at 35, and always rounding
  // down would put 35.5 at 35, so only rounding to even passes all the cases.
  const struct {
    std::string second, first;
    int column;
  } cases[] = {
      {"SMITH", "JOHN", 34},                            // 34.5 goes to 34
      {"JONES", "ALLEN", 34},                           // 34 exactly
      {"SMITH", "JO", 36},                              // 35.5 goes to 36
      {"SMITHSO", "JOHN", 34},                          // 33.5 goes to 34
      {std::string(40, 'S'), std::string(37, 'F'), 1},  // 0.5 goes to 0, below 1
      {std::string(45, 'S'), std::string(40, 'F'), 1},  // negative; cut at the row's end
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.first + " " + test.second);
    StartUpRun run(settings_text("1", test.second, test.first));
    start_up(run.console);
    ASSERT_EQ(run.machine.shown.size(), 2U);
    const std::string name = test.first + " " + test.second;
    const std::vector<std::string> rows = picture(run.machine.shown[1].screen, 13, 14);
    // From column 1 there is room for 80 characters. The last name has 45 + 40 letters and a
    // blank, 86 in all, so its final six are cut.
    EXPECT_EQ(rows[0], row_with({{test.column, name.substr(0, 81 - test.column)}}));
    // The row below must stay blank: a name that ran past column 80 would show here.
    EXPECT_EQ(rows[1], blank_row());
  }
}

TEST(StartUp, LongInstallationDateIsCutAtTheRowsEnd) {
  const std::string date(100, 'D');
  // The file is written out by hand because the helper above has a fixed installation date.
  StartUpRun run("1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n" + date + "\r\n");
  start_up(run.console);
  ASSERT_EQ(run.machine.shown.size(), 2U);
  const std::vector<std::string> rows = picture(run.machine.shown[1].screen, 16, 17);
  // The label takes 14 columns from 28 to 41, which leaves columns 42 to 80, or 39 characters, for
  // the date.
  EXPECT_EQ(rows[0], row_with({{28, "Installed On: " + date.substr(0, 39)}}));
  EXPECT_EQ(rows[1], blank_row());
}

TEST(StartUp, SettingsErrorsStopBeforeAnyTitle) {
  // Two ways for the settings to fail: no file at all, and a file that ends after the owner's
  // name, before the data path and the installation date.
  const struct {
    std::optional<std::string> file;
    const char* message;
  } cases[] = {{std::nullopt, machine::file_not_found},
               {std::string("1\r\n0\r\nSMITH\r\nJOHN\r\n"), machine::input_past_end}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    StartUpRun run(test.file);
    // A copy taken before the run, against which the screen is compared once the error has been
    // caught.
    const Screen before = run.machine.screen;
    try {
      start_up(run.console);
      // Reached only when start_up returns normally, which would otherwise let the case pass
      // without an error.
      ADD_FAILURE() << "no error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), test.message);
    }
    EXPECT_EQ(run.machine.screen, before);
    EXPECT_TRUE(run.machine.tones.empty());
    // No idle calls means that the error came before any pause was waited for.
    EXPECT_EQ(run.machine.idle_calls, 0);
  }
}

}  // namespace
}  // namespace blotbook::recordbook
