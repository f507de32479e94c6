/*
 * Drives the year selection with scripted keystrokes and checks the screen, the tones, the
 * session's working year and the files on disk. A Scenario starts with 1991 already chosen, so
 * tests that need the prompt first reset working_year. Keys are queued before the call, which then
 * runs through its prompts on them. The range test is also checked directly, without a screen.
 */
#include "recordbook/working_year.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "machine/errors.h"
#include "recordbook/add_entries.h"
#include "records/year_store.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

using Tone = testing::ScriptedMachine::Tone;

// One accepted answer: the text typed, the year the session then holds, and the name of the file
// opened for it.
struct AcceptedYear {
  std::string_view typed;
  std::string_view year;
  std::string_view file;
};

// The file name is built from characters, not from a number: "200" and "2000" both give 00, "2"
// gives its single character, and "1985x" is upper-cased first and so gives 5X.
TEST(WorkingYear, AcceptedYearsOpenTheFileOfTheirLastTwoCharacters) {
  const AcceptedYear cases[] = {
      {"1980", "1980", "ARREST80.DAT"},   {"1991", "1991", "ARREST91.DAT"},
      {"2000", "2000", "ARREST00.DAT"},   {"2026", "2026", "ARREST26.DAT"},
      {"2079", "2079", "ARREST79.DAT"},   {"200", "200", "ARREST00.DAT"},
      {"2", "2", "ARREST2.DAT"},          {"19999", "19999", "ARREST99.DAT"},
      {"1985x", "1985X", "ARREST5X.DAT"},
  };
  for (const AcceptedYear& accepted : cases) {
    SCOPED_TRACE(accepted.typed);
    testing::Scenario world;
    world.session.working_year = {};
    world.keep_year_files_under("CASES/");
    world.directory.write("CASES/keep", "");
    // Enter ends the year, while the confirmation takes the single key y without Enter.
    world.machine.type(accepted.typed).type("\ry");
    const std::unique_ptr<records::YearStore> year = open_working_year(world.session);
    ASSERT_TRUE(year);
    EXPECT_EQ(world.session.working_year.year, accepted.year);
    EXPECT_TRUE(world.session.working_year.chosen);
    EXPECT_EQ(year->name(), (world.directory.path() / "CASES" / accepted.file).string());
    // The store in `year` is still alive here, so its file is not free.
    EXPECT_FALSE(world.year_free("CASES/" + std::string(accepted.file)));
    EXPECT_TRUE(world.machine.tones.empty());
    EXPECT_EQ(world.console.foreground(), 0);
    EXPECT_EQ(world.console.background(), 3);
  }
}

TEST(WorkingYear, RefusedYearsGetTheToneAndTheRangeMessageAndNoFile) {
  // The first four fail the range test: "19" begins "1980" and so is smaller, and "2079A" extends
  // "2079" and so is larger. "1985.", "1999/" and "199:" lie within the range and are refused by
  // the file name test.
  for (const std::string_view typed : {"1979", "2080", "19", "2079A", "1985.", "1999/", "199:"}) {
    SCOPED_TRACE(typed);
    testing::Scenario world;
    world.session.working_year = {};
    // A refused year brings the prompt back, so the script needs EXIT to end the loop.
    world.machine.type(typed).type("\rexit\r");
    EXPECT_FALSE(open_working_year(world.session));
    EXPECT_EQ(world.machine.tones, (std::vector<Tone>{{400, 10}}));
    EXPECT_TRUE(world.machine.paused_showing(
        12, 13, "YOU MUST ENTER THE YEAR AS <####> BETWEEN 1980 & 2079"));
    EXPECT_FALSE(world.session.working_year.chosen);
    EXPECT_EQ(world.directory.names(), std::vector<std::string>{"BLOTBOOK.DEF"});
  }
}

TEST(WorkingYear, PromptScreenAndConfirmationScreen) {
  testing::Scenario world;
  world.session.working_year = {};
  // No key is left for the confirmation, so the script ends there and its screen can be read.
  world.machine.type("1991\r");
  world.run_until_script_ends(open_working_year);
  EXPECT_EQ(world.machine.text(11, 20, 40), "You Are Looking For 1991 Is That Correct");
  EXPECT_EQ(world.machine.text(12, 33, 14), "<Y>es OR <N>o ");
  // Background 3 in the high four bits and foreground 0 in the low four give 0x30.
  EXPECT_EQ(world.machine.attribute(1, 1), 0x30);

  testing::Scenario fresh;
  fresh.session.working_year = {};
  fresh.run_until_script_ends(open_working_year);
  EXPECT_EQ(fresh.machine.text(11, 22, 32), "Enter The YEAR You Wish <####>: ");
  EXPECT_EQ(fresh.machine.text(12, 22, 29), "Type <EXIT> To Return To Menu");
  EXPECT_EQ(fresh.machine.cursor.row, 11);
  // The prompt starts at column 22 and is 32 characters long, which puts the cursor at 54.
  EXPECT_EQ(fresh.machine.cursor.column, 54);
}

TEST(WorkingYear, ExitInAnyCaseLeavesForTheMenu) {
  for (const std::string_view typed : {"exit", "Exit", "EXIT"}) {
    testing::Scenario world;
    world.session.working_year = {};
    // EXIT is tested before the confirmation, so no y follows it.
    world.machine.type(typed).type("\r");
    EXPECT_FALSE(open_working_year(world.session)) << typed;
    EXPECT_FALSE(world.session.working_year.chosen);
    EXPECT_EQ(world.directory.names(), std::vector<std::string>{"BLOTBOOK.DEF"});
  }
}

TEST(WorkingYear, NoAtTheConfirmationAsksAgainAndOtherKeysAreIgnored) {
  testing::Scenario world;
  world.session.working_year = {};
  // At the first confirmation x is ignored and n returns to the prompt; at the second q is ignored
  // and Y accepts 1991. The store opens only after that, so 1999 leaves no file.
  world.machine.type("1999\rxn1991\rqY");
  const std::unique_ptr<records::YearStore> year = open_working_year(world.session);
  ASSERT_TRUE(year);
  EXPECT_EQ(world.session.working_year.year, "1991");
  EXPECT_EQ(std::filesystem::path(year->name()).filename(), "ARREST91.DAT");
  EXPECT_FALSE(world.directory.exists("ARREST99.DAT"));
}

// No keys are queued: the call has to succeed on the Scenario's own year.
TEST(WorkingYear, AChosenYearIsNotAskedForAgain) {
  testing::Scenario world;
  const std::unique_ptr<records::YearStore> year = open_working_year(world.session);
  ASSERT_TRUE(year);
  EXPECT_EQ(std::filesystem::path(year->name()).filename(), "ARREST91.DAT");
  EXPECT_TRUE(world.directory.exists("ARREST91.DAT"));
}

TEST(WorkingYear, ChangeWorkingYearAsksAgainOpensTheNewYearAndEndsWithItClosed) {
  testing::Scenario world;
  world.machine.type("1990\ry");
  change_working_year(world.session);
  EXPECT_EQ(world.session.working_year.year, "1990");
  EXPECT_TRUE(world.session.working_year.chosen);
  EXPECT_TRUE(world.session.working_year.changing);
  EXPECT_TRUE(world.directory.exists("ARREST90.DAT"));
  // The store was closed inside the call, although the year stays chosen.
  EXPECT_TRUE(world.year_free("ARREST90.DAT"));

  world.machine.type("exit\r");
  change_working_year(world.session);
  EXPECT_FALSE(world.session.working_year.chosen);
}

TEST(WorkingYear, AnOperationHoldsTheYearAndEveryWayOutOfItClosesIt) {
  // The fatal error stop and Ctrl-C unwind through the operation; the session stays.
  testing::Scenario world;
  // YearOperation is a plain function pointer, so the lambda can capture nothing; it reaches the
  // files through the session it is given rather than through `world`.
  EXPECT_THROW(run_in_working_year(world.session,
                                   [](Session& session, records::YearStore&) {
                                     EXPECT_FALSE(testing::year_free(
                                         session.console.machine().files, "ARREST91.DAT"));
                                     throw machine::FatalError(machine::disk_full);
                                   }),
               machine::FatalError);
  EXPECT_TRUE(world.year_free());

  world.machine.type("\x03");
  EXPECT_THROW(run_in_working_year(world.session, add_entries), machine::Interrupted);
  EXPECT_TRUE(world.year_free());
}

TEST(WorkingYear, ACommaGetsRedoFromStart) {
  testing::Scenario world;
  world.session.working_year = {};
  world.machine.type("19,91\r");
  world.run_until_script_ends(open_working_year);
  EXPECT_EQ(world.machine.text(12, 1, 15), "Redo from start");
  // After the message the prompt is repeated from column 1 of the next row, not at its first
  // position.
  EXPECT_EQ(world.machine.text(13, 1, 32), "Enter The YEAR You Wish <####>: ");
}

TEST(WorkingYear, RangeComparesTextByCharacterCode) {
  EXPECT_TRUE(year_in_range("1980"));
  EXPECT_TRUE(year_in_range("2000"));
  EXPECT_TRUE(year_in_range("2079"));
  // A text that begins "2079" is smaller than it, so "207" passes, while "20790" extends it and
  // fails. "198" fails in the same way against "1980".
  EXPECT_TRUE(year_in_range("207"));
  EXPECT_FALSE(year_in_range("20790"));
  EXPECT_TRUE(year_in_range("19999"));
  EXPECT_TRUE(year_in_range("20000"));
  EXPECT_FALSE(year_in_range("198"));
  EXPECT_FALSE(year_in_range(""));
  // The literal is split because a hex escape takes in all the hex digits that follow, and "990"
  // would become part of it.
  EXPECT_FALSE(
      year_in_range("\x82"
                    "990"));  // code page 437 letters lie above the digits
}

}  // namespace
}  // namespace blotbook::recordbook
