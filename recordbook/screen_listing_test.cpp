/*
 * Types answers into the screen listing on a scripted machine and checks the screen, the notices
 * shown during pauses and the session's current entry. Scripts without an M end while a prompt is
 * waiting, so run_until_script_ends leaves that screen to be looked at; scripts with an M leave
 * the listing in the normal way through run_in_working_year. The current entry is the state that
 * ties the answers together: Enter alone moves on from it, and a typed number that is found
 * replaces it.
 */
#include "recordbook/screen_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "recordbook/add_entries.h"
#include "recordbook/edit_entries.h"
#include "recordbook/working_year.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

TEST(ScreenListing, FirstPromptScreen) {
  testing::Scenario world;
  world.write_cases(3);
  world.run_until_script_ends(screen_listing);
  EXPECT_TRUE(world.shows(3, 33, "List to Screen"));
  EXPECT_TRUE(world.shows(5, 20, "Enter the number of the entry you"));
  EXPECT_TRUE(world.shows(6, 20, "want to see or press <M> <ENTER>"));
  EXPECT_TRUE(world.shows(7, 19, " to return to the Main Menu..."));
  // The last prompt line starts at column 19 and is 30 characters long, so the cursor waits right
  // behind it at column 49.
  EXPECT_EQ(world.machine.cursor.row, 7);
  EXPECT_EQ(world.machine.cursor.column, 49);
  EXPECT_EQ(world.machine.attribute(12, 40), 0x30);
}

TEST(ScreenListing, EnterRightAfterStartUpShowsEntryOneInTheCaseDisplay) {
  testing::Scenario world;
  world.write_cases(3);
  world.machine.type("\r");
  world.run_until_script_ends(screen_listing);
  EXPECT_EQ(world.session.current_entry, 1);
  const records::CaseRecord shown = testing::filled_case(1);
  EXPECT_TRUE(world.shows(3, 33, "List to Screen"));
  // The text is 16 characters long and with 33 and 31 blanks fills all 80 columns, so anything
  // left over in the row would be noticed.
  EXPECT_TRUE(world.shows(4, 1, std::string(33, ' ') + "Entry Number  1 " + std::string(31, ' ')));
  EXPECT_TRUE(world.shows(5, 1, std::string(80, ' ')));
  EXPECT_TRUE(world.shows(6, 1,
                          std::string(22, ' ') + "Case #........... " +
                              shown.field(records::Field::case_number) + std::string(25, ' ')));
  EXPECT_TRUE(world.shows(7, 23, "Name............. " + shown.field(records::Field::name)));
  EXPECT_TRUE(world.shows(8, 23, "Date of Birth.... 01.02.61"));
  EXPECT_TRUE(world.shows(9, 23, "Sex.............. MALE  "));
  EXPECT_TRUE(world.shows(10, 23, "Race............. WHITE          "));
  EXPECT_TRUE(
      world.shows(11, 23, "Street Address... " + shown.field(records::Field::street_address)));
  EXPECT_TRUE(world.shows(12, 23, "City............. SPRINGFIELD"));
  EXPECT_TRUE(world.shows(13, 23, "State............ TX"));
  EXPECT_TRUE(world.shows(14, 23, "ZIP.............. 75001-1234"));
  EXPECT_TRUE(world.shows(15, 23, "Offense.......... THEFT"));
  EXPECT_TRUE(world.shows(16, 23, "Date of Arrest... 03.15.91"));
  EXPECT_TRUE(world.shows(17, 23, "Remarks.......... REMARK 1"));
  EXPECT_TRUE(world.shows(18, 1, std::string(80, ' ')));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... PENDING TRIAL"));
  EXPECT_TRUE(world.shows(20, 1, std::string(80, ' ')));
  // Under a case the question stands at rows 21 to 23 and seven columns further right than on the
  // first screen.
  EXPECT_TRUE(world.shows(21, 27, "Enter the number of the entry you"));
  EXPECT_TRUE(world.shows(22, 27, "want to see or press <M> <ENTER>"));
  EXPECT_TRUE(world.shows(23, 26, " to return to the Main Menu..."));
  EXPECT_EQ(world.machine.cursor.row, 23);
  EXPECT_EQ(world.machine.cursor.column, 56);
}

TEST(ScreenListing, LongAnswerAtTheSecondPromptLeavesTheScreenInPlace) {
  testing::Scenario world;
  world.write_cases(3);
  // The answer runs from row 23 past the end of the screen before Enter.
  world.machine.type("1\r2").type(std::string(250, ' ')).type("\r");
  world.run_until_script_ends(screen_listing);
  // The blanks after the 2 don't spoil the number. From row 23, column 56, the screen has 25 + 80
  // + 80 = 185 cells left, and the answer takes 251, so echoing it all would have scrolled the
  // case away.
  EXPECT_EQ(world.session.current_entry, 2);
  EXPECT_TRUE(world.shows(3, 33, "List to Screen"));
  EXPECT_TRUE(world.shows(4, 34, "Entry Number  2 "));
  // Checked as far as column 80, so that no part of the long answer may remain beside the case.
  EXPECT_TRUE(world.shows(13, 23, "State............ TX" + std::string(38, ' ')));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... PENDING TRIAL"));
  EXPECT_TRUE(world.shows(21, 27, "Enter the number of the entry you"));
}

TEST(ScreenListing, EnterStepsAcrossADeletedEntryAndPastTheEnd) {
  testing::Scenario world;
  // Entry 2 of the three is deleted.
  world.write_cases(3, {2});
  const std::string before = world.file_bytes();
  // The five Enters show entry 1, report 2 as deleted, show 3 and then meet the end twice.
  world.machine.type("\r\r\r\r\r");
  world.run_until_script_ends(screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(18, 27, "ENTRY  2  HAS BEEN DELETED"));
  EXPECT_TRUE(world.machine.paused_showing(20, 33, "End of Entries"));
  // Each Enter past the end still counts one on, so 4 and 5 are passed although the file stops at
  // 3.
  EXPECT_EQ(world.session.current_entry, 5);
  // After a notice the question is back at its first place, not under a case.
  EXPECT_TRUE(world.shows(5, 20, "Enter the number of the entry you"));
  // Listing must leave the file as it was, the deleted entry included.
  EXPECT_EQ(world.file_bytes(), before);

  // A typed number after the end shows its entry, and Enter goes on from there.
  testing::Scenario again;
  again.write_cases(3);
  // Starts beyond the three entries, as after several Enters at the end.
  again.session.current_entry = 9;
  again.machine.type("1\r\r");
  again.run_until_script_ends(screen_listing);
  EXPECT_TRUE(again.shows(4, 34, "Entry Number  2 "));
  EXPECT_EQ(again.session.current_entry, 2);
}

// What a typed answer leads to.
enum class Outcome { shown, invalid, not_found };

struct AnswerCase {
  std::string_view typed;
  Outcome outcome;
  int entry;  // the entry shown or reported
};

TEST(ScreenListing, TypedAnswersGoThroughTheEntryNumberCheck) {
  // Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. Digits before letters count and
  // letters in front make the answer invalid. 40000 is above 32767, the largest entry number, and
  // the row of twenty nines is too large even for 64 bits.
  const AnswerCase cases[] = {
      {"2.5", Outcome::shown, 2},
      {"3.5", Outcome::shown, 4},
      {"12AB", Outcome::shown, 12},
      {"AB12", Outcome::invalid, 0},
      {"0", Outcome::invalid, 0},
      {"-4", Outcome::invalid, 0},
      {"40000", Outcome::invalid, 0},
      {std::string_view("99999999999999999999"), Outcome::invalid, 0},
      {"13", Outcome::not_found, 13},
  };
  for (const AnswerCase& answer : cases) {
    SCOPED_TRACE(answer.typed);
    testing::Scenario world;
    // With twelve entries, 12 is the last that can be shown and 13 the first that is missing.
    world.write_cases(12);
    // No answer in the table leads to entry 7, so finding 7 afterwards proves that a refused
    // answer changed nothing.
    world.session.current_entry = 7;
    world.machine.type(answer.typed).type("\r");
    world.run_until_script_ends(screen_listing);
    switch (answer.outcome) {
      case Outcome::shown:
        EXPECT_TRUE(world.shows(4, 34, "Entry Number  " + std::to_string(answer.entry) + " "));
        EXPECT_EQ(world.session.current_entry, answer.entry);
        break;
      case Outcome::invalid:
        // The notice stands only for a pause before the question returns, so it is looked for
        // among the paused screens and not on the final one.
        EXPECT_TRUE(
            world.machine.paused_showing(19, 27, "You must enter <M> or a valid entry number."));
        EXPECT_EQ(world.session.current_entry, 7);
        break;
      default:
        EXPECT_TRUE(world.machine.paused_showing(23, 30, "Entry  13 not found."));
        EXPECT_TRUE(world.machine.paused_showing(3, 33, "List to Screen"));
        EXPECT_EQ(world.session.current_entry, 7);
        break;
    }
  }
}

TEST(ScreenListing, AnEmptyFileFindsNothing) {
  testing::Scenario world;
  // The number typed first is not found and leaves the current entry alone, so the Enter after it
  // steps to 1, which is already past the end. The small m then leaves the listing.
  world.machine.type("1\r\rm\r");
  run_in_working_year(world.session, screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(23, 30, "Entry  1 not found."));
  EXPECT_TRUE(world.machine.paused_showing(20, 33, "End of Entries"));
  EXPECT_EQ(world.session.current_entry, 1);
  EXPECT_EQ(world.file_bytes(), "");
}

TEST(ScreenListing, EnterAtTheLargestEntryNumberNeverWrapsRound) {
  testing::Scenario world;
  world.write_cases(3);
  // This is the largest signed 16-bit number; one more step in that type would give -32768.
  world.session.current_entry = 32767;
  world.machine.type("\r\rM\r");
  run_in_working_year(world.session, screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(20, 33, "End of Entries"));
  // Two Enters were typed and neither moved the entry.
  EXPECT_EQ(world.session.current_entry, 32767);
}

TEST(ScreenListing, AnAnswerOf255CharactersIsRefusedAndTheScreenComesBack) {
  testing::Scenario world;
  world.write_cases(3);
  // The first Enter shows entry 1, so the long answer is given at the question under a case.
  world.machine.type("\r").type(std::string(255, '7')).type("\r");
  world.run_until_script_ends(screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(19, 27, "You must enter <M> or a valid entry number."));
  EXPECT_TRUE(world.shows(3, 33, "List to Screen"));
  // Row 7 instead of row 23 shows that the whole screen was drawn anew after the refusal.
  EXPECT_TRUE(world.shows(7, 19, " to return to the Main Menu..."));
  EXPECT_EQ(world.session.current_entry, 1);
}

TEST(ScreenListing, EnterGoesOnFromTheEntryTheLastOperationHandled) {
  testing::Scenario world;
  world.write_cases(9);
  // Edits entry 7 and leaves with M, so 7 is the current entry when the listing starts and Enter
  // there shows 8.
  world.machine.type("7\ry02new name\rnM");
  run_in_working_year(world.session, edit_entries);
  world.machine.type("\r");
  world.run_until_script_ends(screen_listing);
  EXPECT_TRUE(world.shows(4, 34, "Entry Number  8 "));

  world.machine.type("\r\r\rm\r1\r\r\r\r\r\r\r\r\r\rM");
  run_in_working_year(world.session, add_entries);
  // The file had nine cases, so the added one is entry 10 and becomes the current entry.
  EXPECT_EQ(world.session.current_entry, 10);
  world.machine.type("\rM\r");
  run_in_working_year(world.session, screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(20, 33, "End of Entries"));
  // Enter after the new last entry reports the end and still moves on to 11.
  EXPECT_EQ(world.session.current_entry, 11);
}

}  // namespace
}  // namespace blotbook::recordbook
