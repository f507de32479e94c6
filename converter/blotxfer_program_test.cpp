/*
 * Plays whole runs of the utility from a script of keys, then checks the screen, the tones, the
 * clock and the files. A test plants files and queues its keys first, and run() then plays them to
 * the end. A run ends as quit when the program finishes by itself, as fatal_error when it stops on
 * one, and as script_exhausted when it wants a key after the last. Many tests use that last ending
 * on purpose, to look at the screen as it stands at one question.
 */
#include "converter/blotxfer_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "converter/banner.h"
#include "machine/errors.h"
#include "records/case_record.h"
#include "testing/scenario.h"
#include "testing/scripted_machine.h"

namespace blotbook::converter {
namespace {

using Tone = testing::ScriptedMachine::Tone;

// Not sounded for refused answers alone: leaving each of the two opening screens gives the same
// tone, so a run without any refusal still starts with two of them.
const Tone refusal{400, 10};
// The tone that convert_and_replace sounds after convert() and before the batch lines run.
const Tone done{500, 20};

using testing::Ending;

// One whole run of the utility in its own directory, drive C: mapped to it.
struct UtilityRun : testing::Scenario<> {
  // Further drives at folders of the directory.
  explicit UtilityRun(bool past_title_screens = true,
                      const std::map<char, std::string>& drive_folders = {})
      : Scenario(testing::Program::blotxfer, drive_folders) {
    // old_records is declared last but has its value here, since member initializers run before
    // the constructor's body.
    directory.write("POLICE/ARREST91.DAT", old_records);
    // One Enter for the title and one for the explanation. A test of those screens passes false
    // and types its own keys.
    if (past_title_screens) machine.type("\r\r");
  }

  // Types the answers of one question screen.
  UtilityRun& answers(std::string_view delete_answer, std::string_view old_drive = "C:\\",
                      std::string_view new_drive = "C:\\") {
    // The answers follow the order of the questions: old drive, old path, year, new drive, new
    // path, delete or keep. The confirmation key is left out, so a run stops at "IS THIS CORRECT"
    // unless the test types on, as in answers("N").machine.type("Y2\r").
    machine.type(std::string(old_drive) + "\rPOLICE\\\r1991\r" + std::string(new_drive) +
                 "\rPOLICE\\\r" + std::string(delete_answer) + "\r");
    return *this;
  }

  std::string row(int number) const { return testing::row(machine.screen, number); }

  std::vector<Tone> tones_after_opening() const {
    // Skips the two tones of the opening screens, so it needs a run that has passed both; with
    // fewer than two tones the range would be invalid.
    return {machine.tones.begin() + 2, machine.tones.end()};
  }

  // Two whole old records of 235 bytes each, 470 in all.
  std::string old_records = std::string(235, 'a') + std::string(235, 'b');
};

using Names = std::vector<std::string>;

TEST(BlotxferTest, KeepingTheOldFileRenamesItOldAndTheConvertedFileBecomesDat) {
  UtilityRun run;
  const std::int64_t start = run.machine.clock_milliseconds;
  // Y confirms at once, without Enter; "2" and Enter then answer the selection menu and end the
  // program.
  run.answers("N").machine.type("Y2\r");
  ASSERT_EQ(run.run(), Ending::quit) << run.machine.screen_dump();
  EXPECT_EQ(run.directory.names(), (Names{"POLICE/ARREST91.DAT", "POLICE/ARREST91.OLD"}));
  EXPECT_EQ(run.directory.read("POLICE/ARREST91.OLD"), run.old_records);
  EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT").size(), 2 * records::record_size);
  EXPECT_EQ(run.machine.tones, (std::vector<Tone>{refusal, refusal, done}));
  // The opening and closing pauses, more than 5 seconds each.
  EXPECT_GT(run.machine.clock_milliseconds - start, 10'000);
  // Three pauses of more than 5 seconds would pass 15, so this also shows that no further pause of
  // that length took place.
  EXPECT_LT(run.machine.clock_milliseconds - start, 15'000);
}

TEST(BlotxferTest, DeletingTheOldFileLeavesOnlyTheConvertedDatFile) {
  UtilityRun run;
  run.directory.write("RENAMEIT.BAT", "stale");
  // This run must write its own DELETEIT.BAT over the one left here. If the old lines ran instead,
  // KEEP.DAT would be gone and ARREST91.DAT would still be the old file.
  run.directory.write("DELETEIT.BAT", "ECHO OFF\r\nDEL C:\\POLICE\\KEEP.DAT\r\n");  // interrupted
  run.directory.write("POLICE/KEEP.DAT", "keep");
  // Lower case answers must work too: convert_and_replace compares the delete answer with "Y"
  // alone, so it has to arrive there in upper case.
  run.answers("y").machine.type("y2\r");
  ASSERT_EQ(run.run(), Ending::quit) << run.machine.screen_dump();
  // RENAMEIT.BAT stays because a run that deletes the old file uses the other batch file, which is
  // itself deleted at the end.
  EXPECT_EQ(run.directory.names(),
            (Names{"POLICE/ARREST91.DAT", "POLICE/KEEP.DAT", "RENAMEIT.BAT"}));
  // The old record begins with five letters a, the converted one with four and a blank, so five
  // bytes are enough to tell a converted file from a copied one.
  EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT").substr(0, 5), "a" + std::string("aaa "));
}

TEST(BlotxferTest, OldDriveIsCheckedAsEachPassAsks) {
  UtilityRun run;
  run.machine.type("C:\r\\\rC:\\\r");  // no backslash, then too short for the first pass
  run.machine.type("POLICE\\\r1991\rC:\\\rPOLICE\\\rN\rY1\r");
  run.machine.type("C:\r\\\r");  // a lone backslash is enough in a later pass
  ASSERT_EQ(run.run(), Ending::script_exhausted);
  // Two refusals in the first pass, the finished conversion, then one refusal for "C:" in the
  // second pass; the lone backslash after it adds none.
  EXPECT_EQ(run.tones_after_opening(), (std::vector<Tone>{refusal, refusal, done, refusal}));
  EXPECT_EQ(run.row(11), "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ? \\");
  EXPECT_EQ(run.row(12), "ENTER THE PATH IF ANY ?");
  EXPECT_EQ(run.row(13), "          i.e. POLICE\\ OR BLOTBOOK\\DATA\\");
}

TEST(BlotxferTest, FirstPassAsksTheYearAsNineteenSomething) {
  UtilityRun run;
  // The keys run out at the year question, while its hint is still on row 14. In the second run
  // below, the next question has taken that row.
  run.machine.type("C:\\\rPOLICE\\\r");
  ASSERT_EQ(run.run(), Ending::script_exhausted);
  EXPECT_EQ(run.row(9), "       WHEN AN ENDING SLASH (\\) IS NEEDED PLEASE MAKE SURE TO SUPPLY IT");
  EXPECT_EQ(run.row(13), "ENTER THE YEAR YOU WISH TO CONVERT ?");
  EXPECT_EQ(run.row(14), std::string(29, ' ') + "Enter as 19xx");

  UtilityRun answered;
  // These 31 characters fill columns 49 to 79. Row 11 below shows nothing but the next answer, so
  // the whole width was blanked.
  answered.machine.type("C:\\SOME\\VERY\\LONG\\PATH\\NAME\\XYZ\r");       // refused up to column 79
  answered.machine.type("C:\\\rPOLICE\\\r1991\rC:\\\rPOLICE\\\rX\rN\r");  // X is asked again
  ASSERT_EQ(answered.run(), Ending::script_exhausted);
  EXPECT_EQ(answered.row(11), "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ? C:\\");
  EXPECT_EQ(answered.row(13), "ENTER THE YEAR YOU WISH TO CONVERT ? 1991");
  EXPECT_EQ(answered.row(14), "ENTER THE DRIVE FOR THE CONVERTED NEW FILE: ? C:\\");
  EXPECT_EQ(answered.row(15), "ENTER THE PATH FOR THE CONVERTED NEW FILE: ? POLICE\\");
  EXPECT_EQ(answered.row(16), "DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ? N");
  // The file name takes the last two digits of the year: 1991 gives ARREST91.DAT.
  EXPECT_EQ(answered.row(18), "YOU WILL BE CONVERTING C:\\POLICE\\ARREST91.DAT");
  EXPECT_EQ(answered.row(19), "YOU WILL BE CONVERTING TO C:\\POLICE\\");
  EXPECT_EQ(answered.row(21), "IS THIS CORRECT <Y/N>");
}

TEST(BlotxferTest, LaterPassAsksWithItsOwnTextsAndShowsThePreviousConfirmationKey) {
  UtilityRun run;
  run.answers("N").machine.type("Y1\r");
  // The empty path adds nothing to the name, which becomes D:\ARREST91.DAT. Drive D: is not mapped
  // here, but no file is opened before the confirmation, and the keys end there.
  run.machine.type("D:\\\r\r91\rc:\\\rpolice\\\rn\r");
  ASSERT_EQ(run.run(), Ending::script_exhausted);
  EXPECT_EQ(run.row(13), "ENTER THE YEAR YOU WISH TO CONVERT ? 91");
  // The question rows show an answer as it was typed, in lower case; the summary on row 19 shows
  // it in upper case.
  EXPECT_EQ(run.row(14), "ENTER THE DRIVE FOR THE NEW FILE: ? c:\\");
  EXPECT_EQ(run.row(15), "ENTER THE PATH FOR THE NEW FILE: ? police\\");
  EXPECT_EQ(run.row(18), "YOU WILL BE CONVERTING D:\\ARREST91.DAT");
  EXPECT_EQ(run.row(19), "YOU WILL BE CONVERTING TO C:\\POLICE\\");
  // No key has been typed at this confirmation yet: the Y is the one from the first pass.
  EXPECT_EQ(run.row(21), "IS THIS CORRECT <Y/N> Y");
}

TEST(BlotxferTest, TitleAndExplanationScreens) {
  UtilityRun title(false);
  ASSERT_EQ(title.run(), Ending::script_exhausted);
  EXPECT_EQ(title.row(11), std::string(34, ' ') + "*BLOTBOOK*");
  EXPECT_EQ(title.row(13), std::string(27, ' ') + "FILE CONVERSION UTILITY");
  EXPECT_EQ(title.row(14), std::string(21, ' ') + "TO CONVERT FROM VERSION 3.x TO 5.00");
  EXPECT_EQ(title.row(16), std::string(34, ' ') + "03-15-1991");
  EXPECT_EQ(title.row(20), std::string(9, ' ') + "Press <Enter> To Continue");
  // The high digit is the background and the low one the text, so 0x30 is what colours(0, 3, 3)
  // sets at the start of the run.
  EXPECT_EQ(title.machine.attribute(1, 1), 0x30);  // black on cyan
  EXPECT_TRUE(title.machine.tones.empty());

  UtilityRun explanation(false);
  explanation.machine.type("anything\r");
  explanation.run();
  EXPECT_EQ(explanation.row(3), std::string(34, ' ') + "*BLOTBOOK*");
  EXPECT_EQ(explanation.row(5), std::string(27, ' ') + "FILE CONVERSION UTILITY");
  EXPECT_EQ(explanation.row(6), std::string(21, ' ') + "TO CONVERT FROM VERSION 3.x TO 5.00");
  EXPECT_EQ(explanation.row(10),
            "  This *BLOTBOOK* Utility will allow you to transfer the data from the older");
  EXPECT_EQ(explanation.row(16), "  please read the update.doc file accompanying this program.");
  EXPECT_EQ(explanation.row(20), std::string(9, ' ') + "Press <Enter> To Continue :");
  // One screen has been left, so there is one tone; the title test above, with no key typed, has
  // none.
  EXPECT_EQ(explanation.machine.tones, (std::vector<Tone>{refusal}));
}

TEST(BlotxferTest, ConfirmationKeys) {
  // Every key but n and N starts the conversion.
  for (const machine::Key key : std::vector<machine::Key>{'y', 'Y', ' ', 'x', machine::keys::up}) {
    SCOPED_TRACE(static_cast<int>(key.text().back()));
    UtilityRun run;
    // Only the one key is given, without Enter, so the run gets through the conversion and stops
    // at the selection menu.
    run.answers("N").machine.key(key);
    ASSERT_EQ(run.run(), Ending::script_exhausted);
    EXPECT_EQ(run.row(11), std::string(19, ' ') + "1. To Convert Another File");
    EXPECT_EQ(run.directory.names(), (Names{"POLICE/ARREST91.DAT", "POLICE/ARREST91.OLD"}));
  }
  for (const char* key : {"n", "N"}) {
    SCOPED_TRACE(key);
    UtilityRun run;
    run.answers("N").machine.type(key);
    // After a refusal all the questions are asked again, so a second set of answers is needed to
    // reach the confirmation once more.
    run.answers("N");
    ASSERT_EQ(run.run(), Ending::script_exhausted);
    // This wording belongs to the first pass. first_pass is cleared only when another conversion
    // is chosen at the menu, not when the answers are turned down.
    EXPECT_EQ(run.row(14), "ENTER THE DRIVE FOR THE CONVERTED NEW FILE: ? C:\\");  // same pass
    EXPECT_EQ(run.row(21), std::string("IS THIS CORRECT <Y/N> ") + key);
    EXPECT_EQ(run.directory.names(), (Names{"POLICE/ARREST91.DAT"}));
  }
}

TEST(BlotxferTest, SelectionTakesTheNumericValueOfTheAnswer) {
  // In these cases a value from 1 up to but not including 2 starts another pass, and exactly 2
  // ends: 1.99 goes on, 2.0 ends, and 2.5 is asked again.
  enum class Next { another_pass, end, asked_again };
  const std::pair<const char*, Next> cases[] = {
      {"1", Next::another_pass},
      {"1.5", Next::another_pass},
      {" 1.99", Next::another_pass},
      {"2", Next::end},
      {"2.0", Next::end},
      {"0", Next::asked_again},
      {"3", Next::asked_again},
      {"ABC", Next::asked_again},
      {"-1", Next::asked_again},
      {"2.5", Next::asked_again},
      {"333333333333333333333333", Next::asked_again},
  };
  for (const auto& [answer, next] : cases) {
    SCOPED_TRACE(answer);
    UtilityRun run;
    run.answers("N").machine.type("Y" + std::string(answer) + "\r");
    // Another pass and a repeated question both run out of keys, so the ending cannot tell them
    // apart; the rows checked below do.
    EXPECT_EQ(run.run() == Ending::script_exhausted, next != Next::end);
    if (next == Next::another_pass) {
      EXPECT_EQ(run.row(11), "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?");
    } else if (next == Next::asked_again) {
      EXPECT_EQ(run.row(14), std::string(24, ' ') + "ENTER YOUR SELECTION <1 or 2>:");
    }
  }
}

TEST(BlotxferTest, SelectionIsTypedAtRow14Column25WithTheCursorHidden) {
  const std::string selection = "ENTER YOUR SELECTION <1 or 2>: ";
  const struct {
    const char* keys;
    std::vector<std::string> rows_14_to_16;
  } cases[] = {
      {"1", {std::string(24, ' ') + selection + "1", "", ""}},
      {"3\r1", {std::string(24, ' ') + selection + "1", "", ""}},
      {"ABC\r1", {std::string(24, ' ') + selection + "1", "", ""}},
      // The refusal rewrites only the question's row: the lines of "Redo from start" stay.
      {"1,2\r3\r1", {std::string(24, ' ') + selection + "1", "Redo from start", selection + "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    UtilityRun run;
    // The last digit has no Enter after it, so the run stops with the answer still on the screen
    // and the cursor just behind it.
    run.answers("N").machine.type(std::string("Y") + c.keys);
    ASSERT_EQ(run.run(), Ending::script_exhausted);
    // In the last case "1,2" brings "Redo from start" on row 15 and the question again on row 16,
    // where 3 is typed. That 3 is refused, and the question returns to row 14 for the final 1.
    EXPECT_EQ((std::vector<std::string>{run.row(14), run.row(15), run.row(16)}), c.rows_14_to_16)
        << run.machine.screen_dump();
    EXPECT_EQ(run.machine.cursor.row, 14);
    // The question's 31 characters stand in columns 25 to 55 and the digit in 56, so the cursor
    // waits at 57.
    EXPECT_EQ(run.machine.cursor.column, 25 + static_cast<int>(selection.size()) + 1);
    EXPECT_FALSE(run.machine.cursor.visible);
  }
}

TEST(BlotxferTest, RefusedAnswerThatRanOnToTheRowsBelowIsBlankedThere) {
  const std::string long_answer(60, 'Z');  // from column 49 or 57 it wraps to the next row
  UtilityRun drive;
  // The answer has 62 characters: 32 fit in columns 49 to 80 and 30 run on to row 12. That row
  // holds the hint, so blanking it is not enough and its text must be written again.
  drive.machine.type("C:" + long_answer + "\r");
  ASSERT_EQ(drive.run(), Ending::script_exhausted);
  EXPECT_EQ(drive.row(11), "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?");
  EXPECT_EQ(drive.row(12), "          i.e. A:\\ or C:\\");

  UtilityRun selection;
  selection.answers("N").machine.type("Y" + long_answer + "\r");
  ASSERT_EQ(selection.run(), Ending::script_exhausted);
  EXPECT_EQ(selection.row(14), std::string(24, ' ') + "ENTER YOUR SELECTION <1 or 2>:");
  EXPECT_EQ(selection.row(15), "");

  UtilityRun year;
  // Starts like a valid year and is refused for its end, as "19." is in a later test. Row 14 again
  // has a hint to restore.
  year.machine.type("C:\\\rPOLICE\\\r19" + long_answer + ".\r");
  ASSERT_EQ(year.run(), Ending::script_exhausted);
  EXPECT_EQ(year.row(13), "ENTER THE YEAR YOU WISH TO CONVERT ?");
  EXPECT_EQ(year.row(14), std::string(29, ' ') + "Enter as 19xx");

  UtilityRun delete_answer;
  // Neither Y nor N, so the question is asked again; the row below it holds no text and must end
  // up blank.
  delete_answer.answers(long_answer);
  ASSERT_EQ(delete_answer.run(), Ending::script_exhausted);
  EXPECT_EQ(delete_answer.row(16), "DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ?");
  EXPECT_EQ(delete_answer.row(17), "");
}

TEST(BlotxferTest, ClosingBannerScrollsUpFromTheSelection) {
  UtilityRun run;
  run.answers("N").machine.type("Y2\r");
  ASSERT_EQ(run.run(), Ending::quit);
  // Twenty lines from row 15 scroll the screen up by ten rows.
  EXPECT_EQ(run.row(1), std::string(19, ' ') + "1. To Convert Another File");
  EXPECT_EQ(run.row(4), std::string(24, ' ') + "ENTER YOUR SELECTION <1 or 2>: 2");
  const std::vector<std::string> banner = closing_banner_rows();
  for (int row = 5; row <= 24; ++row) {
    // Row 5 is the banner's first line: it was written on row 15 and moved up ten.
    EXPECT_EQ(run.row(row), banner[static_cast<std::size_t>(row - 5)]) << run.machine.screen_dump();
  }
  EXPECT_EQ(run.row(25), "");
}

TEST(BlotxferTest, YearThatCannotStandInAFileNameIsAskedAgain) {
  UtilityRun run;
  // "19*1" and "19." are each refused with one tone, and 1991 then goes on from the same question.
  run.machine.type("C:\\\rPOLICE\\\r19*1\r19.\r1991\rC:\\\rPOLICE\\\rN\rY2\r");
  ASSERT_EQ(run.run(), Ending::quit);
  EXPECT_EQ(run.tones_after_opening(), (std::vector<Tone>{refusal, refusal, done}));
  EXPECT_EQ(run.directory.names(), (Names{"POLICE/ARREST91.DAT", "POLICE/ARREST91.OLD"}));
}

TEST(BlotxferTest, MissingNewDirectoryStopsWithPathNotFoundBeforeAnythingChanges) {
  UtilityRun run;
  // The directory NEW does not exist. The answer to delete the old file is Y, so the checks below
  // also show that the stop came before any batch line ran.
  run.machine.type("C:\\\rPOLICE\\\r1991\rC:\\\rNEW\\\rY\rY");
  ASSERT_EQ(run.run(), Ending::fatal_error);
  EXPECT_EQ(run.row(23), "Path not found") << run.machine.screen_dump();
  EXPECT_EQ(run.directory.names(), (Names{"POLICE/ARREST91.DAT"}));
  EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT"), run.old_records);
}

TEST(BlotxferTest, AConversionThatCannotFinishSaysWhyForAPauseAndChangesNothing) {
  // C: holds the current year file and D: the old one, and the like.
  const struct {
    const char* name;  // planted, "" for none
    // The first case has to keep the old file: with Y the .OLD name is empty and is never looked
    // up.
    const char* delete_answer;
    const char* new_drive;
    const char* reason;
  } cases[] = {
      {"POLICE/ARREST91.OLD", "N", "C:\\", "C:\\POLICE\\ARREST91.OLD already exists"},
      {"NEW/POLICE/ARREST91.DAT", "Y", "D:\\", "D:\\POLICE\\ARREST91.DAT already exists"},
      {"POLICE/ARREST91.TMP", "Y", "C:\\", "C:\\POLICE\\ARREST91.TMP already exists"},
      {"", "Y", "C:\\", "File not found - C:\\POLICE\\ARREST91.DAT"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.reason);
    // D: is the folder NEW, so the second case's D:\POLICE\ARREST91.DAT is the planted
    // NEW/POLICE/ARREST91.DAT.
    UtilityRun run(true, {{'D', "NEW"}});
    std::filesystem::create_directories(run.directory.path() / "NEW/POLICE");
    if (*test.name != '\0') {
      run.directory.write(test.name, "only copy");
    } else {
      // The case without a planted file takes the old one away instead.
      std::filesystem::remove(run.directory.path() / "POLICE/ARREST91.DAT");
    }
    const Names before = run.directory.names();
    run.answers(test.delete_answer, "C:\\", test.new_drive).machine.type("Y");
    ASSERT_EQ(run.run(), Ending::script_exhausted);
    // The menu clears the screen right after the pause, so the reason has to be looked for as the
    // screen stood during it.
    EXPECT_TRUE(run.machine.paused_showing(23, 1, test.reason));
    // A refused conversion counts as over: the menu comes next, not the questions again.
    EXPECT_TRUE(run.shows(11, 20, "1. To Convert Another File")) << run.machine.screen_dump();
    EXPECT_EQ(run.directory.names(), before);
    if (*test.name != '\0') {
      EXPECT_EQ(run.directory.read(test.name), "only copy");
      EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT"), run.old_records);
    }
  }
}

}  // namespace
}  // namespace blotbook::converter
