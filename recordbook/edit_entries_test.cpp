/*
 * Plays typed keys into edit_entries and compares the screen and the stored record bytes with what
 * they should be. Each Scenario starts with freshly written cases and a script of keys.
 * run_until_script_ends stops where the keys give out, so a test can look at a screen in the
 * middle of the operation, while run_in_working_year is used with scripts that answer their way
 * through to M or N. A usual script goes entry number and Enter, Y, two digits for the line, the
 * value and Enter, then Y or N for another line.
 */
#include "recordbook/edit_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "recordbook/working_year.h"
#include "testing/scenario.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

// With no keys typed the run stops at the entry question. The prompt starts in column 26 and has
// 29 characters, which leaves the cursor in column 55.
TEST(EditEntries, SelectionAndConfirmationScreens) {
  testing::Scenario world;
  world.write_cases(3);
  world.run_until_script_ends(edit_entries);
  EXPECT_TRUE(world.shows(4, 33, "Edit an Entry"));
  EXPECT_TRUE(world.shows(5, 10, "      Enter the number of the entry you want to edit..."));
  EXPECT_TRUE(world.shows(6, 26, "Or <M> to return to the Menu "));
  EXPECT_EQ(world.machine.cursor.column, 55);

  // The second scenario stops one step later, at the Y/N question, when the chosen case is already
  // on the screen.
  testing::Scenario confirming;
  confirming.write_cases(3);
  confirming.machine.type("2\r");
  confirming.run_until_script_ends(edit_entries);
  const records::CaseRecord shown = testing::filled_case(2);
  EXPECT_TRUE(confirming.shows(5, 1, std::string(80, ' ')));
  // The header text starts in column 32 and ends in a blank. The number brings a blank on each
  // side, hence two before the 2 and one after it; 31 + 14 + 35 fills the 80 columns.
  EXPECT_TRUE(
      confirming.shows(6, 1, std::string(31, ' ') + "Entry No.:  2 " + std::string(35, ' ')));
  EXPECT_TRUE(confirming.shows(
      7, 11, "Line 01: Case #............ " + shown.field(records::Field::case_number)));
  EXPECT_TRUE(confirming.shows(10, 11, "Line 04: Sex............... MALE  "));
  EXPECT_TRUE(confirming.shows(11, 11, "Line 05: Race.............. WHITE"));
  EXPECT_TRUE(confirming.shows(15, 11, "Line 09: Zip+4............. 75001-1234"));
  EXPECT_TRUE(confirming.shows(19, 11, "Line 13: Remarks (2 of 2).. " + std::string(40, ' ')));
  EXPECT_TRUE(confirming.shows(20, 11, "Line 14: Adjudication...... PENDING TRIAL"));
  EXPECT_TRUE(confirming.shows(23, 15, "ARE YOU SURE YOU WANT TO EDIT ENTRY #    2 ? (Y/N)"));
  // choose_entry makes an active entry the current one as soon as it is read, so the number is 2
  // although the confirmation has not been answered.
  EXPECT_EQ(confirming.session.current_entry, 2);
}

TEST(EditEntries, ALongNameIsStoredAsItsFirst30CharactersWhileTheScreenShowsAll) {
  testing::Scenario world;
  world.write_cases(3);
  const std::string name = "abcdefghijklmnopqrstuvwxyz123456789";  // 35 characters
  world.machine.type("2\ry02" + name + "\rnM");
  run_in_working_year(world.session, edit_entries);

  records::CaseRecord expected = testing::filled_case(2);
  // The name field holds 30 characters: the 26 letters and 1234.
  expected.set_field(records::Field::name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  EXPECT_EQ(world.record_bytes(2), testing::bytes_of(expected));
  EXPECT_EQ(world.record_bytes(1), testing::bytes_of(testing::filled_case(1)));
  // Three records before and after: the edit goes over record 2 and appends nothing.
  EXPECT_EQ(world.file_bytes().size(), 3 * records::record_size);
  EXPECT_TRUE(world.shows(8, 11, "Line 02: Name.............. " + text::upper(name) + "    "));
  EXPECT_TRUE(
      world.shows(22, 5, "Press <ENTER> to edit another entry or <M> to return to the Main Menu."));
  EXPECT_EQ(world.session.current_entry, 2);
  EXPECT_TRUE(world.year_free());
}

// The first scenario leaves the script at the line number question after three values; the second
// goes on through N.
TEST(EditEntries, TheRecordIsWrittenOnceAtTheEndWithTheLastValueOfEachLine) {
  testing::Scenario world;
  world.write_cases(2);
  const std::string before = world.file_bytes();
  world.machine.type("1\ry02first\ry02second\ry12remark\ry");
  world.run_until_script_ends(edit_entries);
  EXPECT_EQ(world.file_bytes(), before) << "nothing is written before N";
  EXPECT_TRUE(world.shows(8, 39, "SECOND "));
  EXPECT_TRUE(world.shows(18, 39, "REMARK "));

  testing::Scenario finished;
  finished.write_cases(2);
  finished.machine.type("1\ry02first\ry02second\r");
  finished.run_until_script_ends(edit_entries);
  EXPECT_TRUE(finished.shows(21, 11, "Do you want to edit another line ? (Y/N) "));
  // The operation starts over from the entry question, so the entry and both names are typed
  // again. The last Enter answers the question that follows the N.
  finished.machine.type("1\ry02first\ry02second\rn\r");
  finished.run_until_script_ends(edit_entries);
  // The name takes 30 bytes from offset 20 of the record. SECOND and 24 blanks fill them, so
  // nothing of the earlier name may remain.
  EXPECT_EQ(finished.record_bytes(1).substr(20, 30), "SECOND" + std::string(24, ' '));
  EXPECT_TRUE(finished.shows(4, 33, "Edit an Entry")) << "Enter edits another entry";
}

// Keys typed at the line number question and the line they must select.
struct LineKeys {
  std::string_view keys;
  int line;  // 0: refused
};

// Enter may end a single digit, and a leading blank or zero counts for nothing. Two digits outside
// 1 to 14, letters and a minus sign are refused.
TEST(EditEntries, TheLineNumberIsReadFromTwoKeys) {
  const LineKeys cases[] = {
      {"4\r", 4}, {"04", 4}, {" 4", 4}, {"14", 14}, {"15", 0}, {"00", 0}, {"ab", 0}, {"-1", 0},
  };
  for (const LineKeys& typed : cases) {
    SCOPED_TRACE(typed.keys);
    testing::Scenario world;
    world.write_cases(1);
    world.machine.type("1\ry").type(typed.keys);
    world.run_until_script_ends(edit_entries);
    if (typed.line == 0) {
      // The message stands only for a pause and row 23 is blank again when the script ends, so it
      // is looked for among the paused screens.
      EXPECT_TRUE(world.machine.paused_showing(23, 11, "You must enter a number 01-14."));
      EXPECT_TRUE(
          world.shows(21, 5, "Type the two digit number of the line you want to edit <##>..."));
      EXPECT_TRUE(world.shows(23, 1, std::string(80, ' ')));
    } else {
      EXPECT_TRUE(world.shows(21, 1, std::string(80, ' ')));
      EXPECT_TRUE(world.shows(23, 11, "Line " + std::to_string(typed.line) + " "));
    }
  }
}

TEST(EditEntries, GuidesLegendsAndWhereTheValueIsRead) {
  testing::Scenario sex;
  sex.write_cases(1);
  sex.machine.type("1\ry04");
  sex.run_until_script_ends(edit_entries);
  EXPECT_TRUE(sex.shows(22, 11, "<M/F/N>"));
  EXPECT_TRUE(sex.shows(23, 11, "Line 4 : ...... "));
  EXPECT_EQ(sex.machine.cursor.column, 20);

  testing::Scenario race;
  race.write_cases(1);
  race.machine.type("1\ry05");
  race.run_until_script_ends(edit_entries);
  EXPECT_TRUE(
      race.shows(22, 8, "1=White 2=Black 3=Hispanic 4=American Indian 5= Oriental 6=Other"));

  testing::Scenario offense;
  offense.write_cases(1);
  offense.machine.type("1\ry10");
  offense.run_until_script_ends(edit_entries);
  EXPECT_TRUE(offense.shows(23, 11, "Line 10   " + std::string(40, '.') + " "));
  EXPECT_EQ(offense.machine.cursor.column, 20);
}

// One edit: the two line digits, the value typed, and the full blank-padded field that must be
// stored.
struct Translation {
  std::string_view line;
  std::string typed;
  records::Field field;
  std::string stored;
};

TEST(EditEntries, ValuesAreUpperCasedAndTheSexAndRaceCodesTranslated) {
  // An unknown sex or race code is kept as typed, in upper case, and an empty answer blanks the
  // field. Long values are cut to the field: texas to TE, 255 letters to 40. In the city only
  // ASCII letters are raised, so byte 0x82 stays, and the control character 0x01 does not reach
  // the record.
  const Translation cases[] = {
      {"04", "f", records::Field::sex, "FEMALE"},
      {"04", "FEMALE", records::Field::sex, "FEMALE"},
      {"04", "x", records::Field::sex, "X     "},
      {"04", "", records::Field::sex, "      "},
      {"05", "4", records::Field::race, "AMERICAN INDIAN"},
      {"05", "7", records::Field::race, "7              "},
      {"03", "1/2/61a", records::Field::date_of_birth, "1/2/61A "},
      {"09", "7500l", records::Field::zip, "7500L     "},
      {"08", "texas", records::Field::state, "TE"},
      {"06", std::string(255, 'a'), records::Field::street_address, std::string(40, 'A')},
      {"07", "\x82l pas\x01o", records::Field::city, "\x82L PASO" + std::string(33, ' ')},
  };
  for (const Translation& edit : cases) {
    SCOPED_TRACE(edit.typed);
    testing::Scenario world;
    world.write_cases(1);
    world.machine.type("1\ry").type(edit.line).type(edit.typed).type("\rnM");
    run_in_working_year(world.session, edit_entries);
    const records::CaseRecord stored = world.records().at(0);
    EXPECT_EQ(stored.field(edit.field), edit.stored);
    // The expected record is the original case with this one field replaced, so a change to a
    // neighbouring field fails the comparison.
    records::CaseRecord others = testing::filled_case(1);
    others.set_field(edit.field, edit.stored);
    EXPECT_EQ(stored, others) << "no other field changes";
  }
}

TEST(EditEntries, AValueTooLongForItsRowIsShownUpToColumn80) {
  testing::Scenario world;
  world.write_cases(1);
  // 50 characters, of which columns 39 to 80 can show 42. The row below must still begin with its
  // own label, which proves that the rest does not run over into it.
  const std::string address = std::string(42, 'a') + "bcdefgh";
  world.machine.type("1\ry06" + address + "\rnM");
  run_in_working_year(world.session, edit_entries);
  EXPECT_TRUE(world.shows(12, 11, "Line 06: Street Address.... " + std::string(42, 'A')));
  EXPECT_TRUE(world.shows(13, 1, std::string(10, ' ') + "Line 07: City.............. SPRINGFIELD"));
  EXPECT_TRUE(world.shows(22, 5, "Press <ENTER>"));
}

// An answer to the entry question and the message that must refuse it.
struct Refusal {
  std::string_view typed;
  std::string_view message;
};

TEST(EditEntries, InvalidMissingAndDeletedEntriesAreRefused) {
  // Enter alone is invalid here because the edit selection does not browse. Entry 4 lies past the
  // three records and entry 2 is deleted, yet both get the same wording.
  const Refusal cases[] = {
      {"", "You must enter a valid entry number."},
      {"0", "You must enter a valid entry number."},
      {"x", "You must enter a valid entry number."},
      {"4", "Entry 4 not found."},
      {"2", "Entry 2 not found."},
  };
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.typed);
    testing::Scenario world;
    world.write_cases(3, {2});
    const std::string before = world.file_bytes();
    // Starts at 1 so that a refused answer that moved the current entry would be noticed.
    world.session.current_entry = 1;
    world.machine.type(refusal.typed).type("\rm\r");
    run_in_working_year(world.session, edit_entries);
    EXPECT_TRUE(world.machine.paused_showing(23, 11, refusal.message));
    EXPECT_EQ(world.file_bytes(), before);
    EXPECT_EQ(world.session.current_entry, 1);
  }
}

TEST(EditEntries, NoAtTheConfirmationWritesNothing) {
  testing::Scenario world;
  world.write_cases(2);
  const std::string before = world.file_bytes();
  // The x tries a key that is neither Y nor N before the n refuses.
  world.machine.type("2\rxn");
  run_in_working_year(world.session, edit_entries);
  EXPECT_EQ(world.file_bytes(), before);
}

}  // namespace
}  // namespace blotbook::recordbook
