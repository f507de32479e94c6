/*
 * Drives the adjudication screens from a typed script and checks both what they show and what they
 * leave in the year file. A scenario writes numbered cases and queues the keys. Where the script
 * leads back to the menu the test calls the operation directly; where it stops at a question,
 * run_until_script_ends leaves the waiting screen to be examined.
 */
#include "recordbook/adjudication.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/scenario.h"
#include "testing/year_watching_machine.h"

namespace blotbook::recordbook {
namespace {

TEST(Adjudication, SelectionAndShownCaseScreens) {
  testing::Scenario world;
  world.write_cases(3);
  world.run_until_script_ends(adjudication);
  EXPECT_TRUE(world.shows(3, 30, "TO ENTER ADJUDICATION"));
  EXPECT_TRUE(world.shows(4, 20, "Enter the number of the entry you want to"));
  EXPECT_TRUE(world.shows(5, 20, "work with or press <M>  <ENTER> To return"));
  EXPECT_TRUE(world.shows(6, 29, "  to the Main Menu..."));
  // With no keys typed the run stops at the selection question. Its last line starts at column 29
  // and is 21 characters long, which leaves the cursor at 50.
  EXPECT_EQ(world.machine.cursor.column, 50);

  world.machine.type("\r");
  world.run_until_script_ends(adjudication);
  EXPECT_TRUE(world.shows(3, 30, "TO ENTER ADJUDICATION"));
  // 55 blanks, 17 characters of header and 8 blanks make up the 80 columns, so any rest of the
  // selection question on row 4 would fail here.
  EXPECT_TRUE(world.shows(4, 1, std::string(55, ' ') + "Entry Number   1 " + std::string(8, ' ')));
  EXPECT_TRUE(world.shows(5, 1, std::string(80, ' ')));
  EXPECT_TRUE(world.shows(6, 23, "Case #........... C-1"));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... PENDING TRIAL"));
  EXPECT_TRUE(world.shows(21, 11, "IF THIS IS THE CORRECT CASE ... PRESS <Y>"));
  EXPECT_TRUE(world.shows(22, 10, " OR TO SELECT ANOTHER CASE ..... PRESS <N> "));
  EXPECT_EQ(world.machine.cursor.column, 53);
}

TEST(Adjudication, TheResultsReplaceTheAdjudicationFieldOnly) {
  testing::Scenario<testing::YearWatchingMachine> world;
  world.write_cases(3);
  // Entry 2, Y, the results, then an X that the last question does not accept, and M to leave.
  world.machine.type("2\ry\rguilty as charged\rx\rM\r");
  adjudication(world.session);
  records::CaseRecord expected = testing::filled_case(2);
  expected.set_field(records::Field::adjudication, "GUILTY AS CHARGED");
  EXPECT_EQ(world.record_bytes(2), testing::bytes_of(expected));
  EXPECT_EQ(world.record_bytes(3), testing::bytes_of(testing::filled_case(3)));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... GUILTY AS CHARGED" + std::string(22, ' ')));
  EXPECT_TRUE(world.shows(21, 11, "Press <E> To Adjudicate Another Case Or"));
  EXPECT_TRUE(world.shows(22, 11, "Press <M> To Return To The Main Menu ..."));
  EXPECT_TRUE(world.shows(23, 1, std::string(80, ' ')));
  EXPECT_EQ(world.session.current_entry, 2);
  // Open from the selection to the write; the E/M question waits with the year closed.
  EXPECT_EQ(world.machine.year_free_showing(21, 11, "ENTER THE CASE RESULTS..."), false);
  EXPECT_EQ(world.machine.year_free_showing(21, 11, "Press <E> To Adjudicate Another Case Or"),
            true);
}

struct Results {
  std::string typed;
  std::string stored;
};

TEST(Adjudication, EmptyLowerCaseAndLongResults) {
  // The field holds 40 characters, so 45 typed ones lose their last five.
  const Results cases[] = {
      {"", "PENDING TRIAL"},
      {"dismissed", "DISMISSED"},
      {std::string(45, 'p'), std::string(40, 'P')},
  };
  for (const Results& results : cases) {
    SCOPED_TRACE(results.typed);
    testing::Scenario world;
    world.write_cases(1);
    // An earlier result is put in first, padded to the 13 characters of PENDING TRIAL so the file
    // keeps its length. Without it the empty case would pass even if nothing were written.
    world.directory.write("ARREST91.DAT", world.file_bytes().replace(299, 13, "FINED $50    "));
    world.machine.type("1\ry\r" + results.typed + "\rm\r");
    adjudication(world.session);
    EXPECT_EQ(world.record_bytes(1).substr(299, 40),
              results.stored + std::string(40 - results.stored.size(), ' '));
  }
}

TEST(Adjudication, EnterStepsAcrossADeletedEntryAndOnAfterE) {
  testing::Scenario world;
  world.write_cases(4, {2});
  world.session.current_entry = 1;
  // Enter steps from 1 to 2, which is deleted, and the next Enter to 3, where FINED is stored.
  // After E another Enter reaches 4; the pause on the deletion message uses up no key.
  world.machine.type("\r\ry\rfined\re\r\r");
  world.run_until_script_ends(adjudication);
  EXPECT_TRUE(world.machine.paused_showing(23, 11, "ENTRY #     2 HAS BEEN DELETED"));
  EXPECT_EQ(world.record_bytes(3).substr(299, 5), "FINED");
  EXPECT_EQ(world.record_bytes(2), [] {
    records::CaseRecord deleted = testing::filled_case(2);
    deleted.bytes[0] = 'N';
    return testing::bytes_of(deleted);
  }());
  EXPECT_TRUE(world.shows(4, 56, "Entry Number   4 "));
  EXPECT_EQ(world.session.current_entry, 4);
}

TEST(Adjudication, NoAtTheConfirmationWritesNothingAndKeepsTheEntryNumber) {
  testing::Scenario world;
  world.write_cases(3);
  const std::string before = world.file_bytes();
  // The empty answer and MAYBE are asked again; only N leads back to the selection.
  world.machine.type("2\r\rmaybe\rn\r");
  world.run_until_script_ends(adjudication);
  EXPECT_EQ(world.file_bytes(), before);
  EXPECT_EQ(world.session.current_entry, 2);
  EXPECT_TRUE(world.shows(4, 20, "Enter the number of the entry you want to"));
  EXPECT_TRUE(world.machine.tones.empty());
}

TEST(Adjudication, RefusedEntriesLeaveTheFileUntouched) {
  testing::Scenario world;
  world.write_cases(6);
  const std::string before = world.file_bytes();
  world.session.current_entry = 6;
  world.machine.type("0\r7\r\rm\r");
  adjudication(world.session);
  EXPECT_TRUE(world.machine.paused_showing(23, 11, "you must enter a valid entry number"));
  EXPECT_TRUE(world.machine.paused_showing(23, 11, "END OF ENTRIES"));
  EXPECT_EQ(world.file_bytes(), before);
  // Enter stepped from 6 to 7, past the last entry. Had the typed 7 been stored, the step would
  // have ended at 8.
  EXPECT_EQ(world.session.current_entry, 7);

  testing::Scenario last;
  last.write_cases(2);
  last.session.current_entry = 32767;
  last.machine.type("\rm\r");
  adjudication(last.session);
  EXPECT_EQ(last.session.current_entry, 32767);
  EXPECT_TRUE(last.machine.paused_showing(23, 11, "END OF ENTRIES"));
}

TEST(Adjudication, OnlyEOrMEndsTheLastQuestion) {
  testing::Scenario world;
  world.write_cases(1);
  // The empty results store PENDING TRIAL; Q and a bare Enter then only repeat the question. Its
  // 40 characters from column 11 put the cursor at column 51.
  world.machine.type("1\ry\r\rq\r\r");
  world.run_until_script_ends(adjudication);
  EXPECT_TRUE(world.shows(22, 11, "Press <M> To Return To The Main Menu ..."));
  EXPECT_EQ(world.machine.cursor.row, 22);
  EXPECT_EQ(world.machine.cursor.column, 51);
  EXPECT_TRUE(world.shows(23, 1, std::string(80, ' ')));
}

}  // namespace
}  // namespace blotbook::recordbook
