/*
 * Runs add_entries against a year file in a scratch world and checks the three things it leaves
 * behind: the bytes of the file, the session's entry number and the screen. Each test first types
 * the whole script of keys, then starts the operation, which reads them in question order, so a
 * missing or extra Enter shifts every later answer. Expected records are mostly built field by
 * field and compared as bytes, while fixed offsets check the layout itself.
 */
#include "recordbook/add_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "recordbook/case_codes.h"
#include "recordbook/working_year.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

// Types the answers of one case, the sex and race codes given, the rest as listed.
std::string case_answers(std::string_view first_three, std::string_view sex, std::string_view race,
                         std::string_view rest) {
  // Only the two codes get their Enter here; first_three and rest must bring their own. With three
  // blanks, m, 1 and nine blanks the script holds 14 answers.
  return std::string(first_three) + std::string(sex) + "\r" + std::string(race) + "\r" +
         std::string(rest);
}

// One Enter for each question after the race, from the street address to the adjudication.
constexpr std::string_view nine_blank_answers = "\r\r\r\r\r\r\r\r\r";

TEST(AddEntries, TheCaseAfterTwelveRecordsIsRecordThirteenAtOffset4068) {
  testing::Scenario world;
  world.write_cases(12);
  const std::string before = world.file_bytes();
  world.machine
      .type(case_answers("abc-1\rjohn doe\r1/2/61\r", "m", "4",
                         "12 elm st\rdallas\rtexas\r75001\rdwi\r4.5.91\rfirst\r"
                         "second\r\r"))
      .type("M");
  run_in_working_year(world.session, add_entries);

  const std::string bytes = world.file_bytes();
  ASSERT_EQ(bytes.size(), 13 * records::record_size);
  EXPECT_EQ(bytes.substr(0, 12 * records::record_size), before);
  // Twelve records of 339 bytes end at 4068. The new one starts with Y, then 13 with its low byte
  // first, then two blanks. The length 5 is given because the text holds a zero byte, which would
  // otherwise end it.
  EXPECT_EQ(bytes.substr(4068, 5), std::string("Y\x0D\x00\x20\x20", 5));
  records::CaseRecord expected;
  expected.bytes[0] = 'Y';
  expected.set_record_number(13);
  expected.set_field(records::Field::case_number, "ABC-1");
  expected.set_field(records::Field::name, "JOHN DOE");
  expected.set_field(records::Field::date_of_birth, "1/2/61");
  expected.set_field(records::Field::sex, "MALE");
  expected.set_field(records::Field::race, "AMERICAN INDIAN");
  expected.set_field(records::Field::street_address, "12 ELM ST");
  expected.set_field(records::Field::city, "DALLAS");
  // TEXAS was typed, but the field holds two characters.
  expected.set_field(records::Field::state, "TE");
  expected.set_field(records::Field::zip, "75001");
  expected.set_field(records::Field::offense, "DWI");
  expected.set_field(records::Field::date_of_arrest, "4.5.91");
  expected.set_field(records::Field::remarks_1, "FIRST");
  expected.set_field(records::Field::remarks_2, "SECOND");
  expected.set_field(records::Field::adjudication, "PENDING TRIAL");
  EXPECT_EQ(world.record_bytes(13), testing::bytes_of(expected));
  EXPECT_EQ(world.session.current_entry, 13);
  EXPECT_TRUE(world.year_free());

  EXPECT_TRUE(world.shows(3, 6, "RECORD #  13 "));
  EXPECT_TRUE(world.shows(3, 33, "ADD ENTRY"));
  EXPECT_TRUE(world.shows(3, 70, "YEAR 1991"));
  // Written for row 4, column 6, the 77 characters would run to column 82, so they stand on row 5.
  EXPECT_TRUE(world.shows(
      5, 1, "To Return To The Menu Use <#> As The Case Number -- FOR ANY BLANK USE <enter>"));
  // The case number is redrawn only when blank, so the screen keeps the lower case typed while the
  // record holds ABC-1.
  EXPECT_TRUE(world.shows(6, 10, " Case Number:                  abc-1"));
  EXPECT_TRUE(world.shows(7, 41, "JOHN DOE"));
  // The screen shows the code, the record the word MALE.
  EXPECT_TRUE(world.shows(9, 41, "M "));
  EXPECT_TRUE(world.shows(10, 41, "4 "));
  EXPECT_TRUE(world.shows(13, 11, "State:                        TE"));
  // The answer is shown whole, over the two dots and beyond, though only TE is stored.
  EXPECT_TRUE(world.shows(13, 41, "TEXAS"));
  EXPECT_TRUE(world.shows(19, 41, "PENDING TRIAL"));
  EXPECT_TRUE(
      world.shows(21, 6, "Press <ENTER> to add another entry or <M> to return to the Main Menu."));
  EXPECT_TRUE(world.machine.tones.empty());
}

TEST(AddEntries, BlankAnswersStoreTheDefaultTexts) {
  testing::Scenario world;
  world.machine.type(case_answers("\r\r\r", "n", "1", nine_blank_answers)).type("m");
  run_in_working_year(world.session, add_entries);

  records::CaseRecord expected;
  expected.bytes[0] = 'Y';
  expected.set_record_number(1);
  expected.set_field(records::Field::case_number, "NO CASE NUMBER");
  expected.set_field(records::Field::name, "NO NAME GIVEN");
  expected.set_field(records::Field::date_of_birth, "NO DOB");
  expected.set_field(records::Field::sex, "NONE");
  expected.set_field(records::Field::race, "WHITE");
  expected.set_field(records::Field::street_address, "NO KNOWN ADDRESS");
  expected.set_field(records::Field::city, "NO KNOWN CITY");
  expected.set_field(records::Field::state, "??");
  expected.set_field(records::Field::zip, "NO ZIP");
  expected.set_field(records::Field::offense, "NO OFFENSE LISTED");
  expected.set_field(records::Field::date_of_arrest, "UNSTATED");
  expected.set_field(records::Field::remarks_1, "NONE");
  // The second remarks are not set above: their default is the empty text, so the field must equal
  // that of a fresh record.
  expected.set_field(records::Field::adjudication, "PENDING TRIAL");
  EXPECT_EQ(world.file_bytes(), testing::bytes_of(expected));
  EXPECT_EQ(world.record_bytes(1).substr(1, 4), std::string("\x01\x00  ", 4));
  // The 14 characters cover all but one of the 15 dots.
  EXPECT_TRUE(world.shows(6, 41, "NO CASE NUMBER."));
  EXPECT_TRUE(world.shows(8, 41, "NO DOB"));
  // An empty default covers none of its 40 dots.
  EXPECT_EQ(world.machine.text(18, 41, 40), std::string(40, '.'));
}

TEST(AddEntries, HashAsTheCaseNumberLeavesWithoutWritingAndGivesTheNumberBack) {
  testing::Scenario world;
  world.write_cases(4);
  const std::string before = world.file_bytes();
  world.machine.type("#\r");
  run_in_working_year(world.session, add_entries);
  EXPECT_EQ(world.file_bytes(), before);
  // The number goes up to 5 before the questions are asked and must come back to 4 when the case
  // is given up.
  EXPECT_EQ(world.session.current_entry, 4);

  // A blank before the "#" makes it a case number like any other.
  world.machine.type(case_answers(" #\r\r\r", "f", "2", nine_blank_answers)).type("M");
  run_in_working_year(world.session, add_entries);
  EXPECT_TRUE(world.shows(3, 6, "RECORD #  5 "));
  ASSERT_EQ(world.file_bytes().size(), 5 * records::record_size);
  // The case number starts at byte 5, after the status, the two-byte number and two blanks; its
  // leading blank is kept.
  EXPECT_EQ(world.record_bytes(5).substr(5, 3), " # ");
}

TEST(AddEntries, WrongSexAndRaceCodesSoundTheToneAndAreAskedAgain) {
  // MALE, an empty answer and x are refused before f is taken.
  const std::string refused_then_sex = "\r\r\rMALE\r\rx\rf\r";
  const std::string refused_races = "7\r0\rW\r\r";
  testing::Scenario asking;
  asking.machine.type(refused_then_sex + refused_races);
  // The script runs out while the race is being asked for the fifth time, which leaves the
  // half-finished screen to look at.
  asking.run_until_script_ends(add_entries);
  // Three refusals for the sex and four for the race.
  EXPECT_EQ(asking.machine.tones.size(), 7u);
  // A new attempt redraws column 41 alone, so the ALE of the refused MALE stays behind the F.
  EXPECT_TRUE(asking.shows(9, 41, "FALE  "));  // f over the dot of the new attempt
  EXPECT_TRUE(asking.shows(10, 41, ". "));
  EXPECT_TRUE(asking.shows(11, 8, race_legend));

  testing::Scenario world;
  world.machine.type(refused_then_sex + refused_races + "3\r" + std::string(nine_blank_answers) +
                     "M");
  run_in_working_year(world.session, add_entries);
  // The race is stored before the sex, though asked after it: 15 bytes from 58, then FEMALE from
  // 73.
  EXPECT_EQ(world.record_bytes(1).substr(58, 21), "HISPANIC       FEMALE");
  // The race legend shared this row, so all 80 columns are compared to prove it is gone: 10
  // blanks, a 30-character prompt, 16 characters of answer and 24 dots.
  EXPECT_TRUE(world.shows(11, 1,
                          std::string(10, ' ') + "Street Address :" + std::string(14, ' ') +
                              "NO KNOWN ADDRESS" + std::string(24, '.')));
}

TEST(AddEntries, EnterAddsTheNextCaseUnderTheNextNumber) {
  testing::Scenario world;
  const std::string blank_case = case_answers("\r\r\r", "m", "6", nine_blank_answers);
  // The x is neither Enter nor M, so it is passed over and the Enter after it starts the second
  // case.
  world.machine.type(blank_case).type("x\r").type(blank_case).type("M");
  run_in_working_year(world.session, add_entries);
  ASSERT_EQ(world.file_bytes().size(), 2 * records::record_size);
  EXPECT_EQ(world.record_bytes(2).substr(1, 2), std::string("\x02\x00", 2));
  EXPECT_TRUE(world.shows(3, 6, "RECORD #  2 "));
  EXPECT_EQ(world.session.current_entry, 2);
}

TEST(AddEntries, LongAnswersAreShownWholeAndCutToTheirFields) {
  testing::Scenario world;
  const std::string name(255, 'n');
  const std::string results(45, 'r');
  // A blank case number, the long name and a blank date of birth; the eight Enters below then lead
  // to the adjudication, the ninth question after the race.
  world.machine.type("\r" + name + "\r\r")
      .type(case_answers("", "m", "1", std::string(8, '\r') + results + "\r"))
      .type("M");
  run_in_working_year(world.session, add_entries);
  EXPECT_EQ(world.record_bytes(1).substr(20, 30), std::string(30, 'N'));
  // The adjudication fills the last 40 bytes of the record, 299 to 338, so an answer not cut would
  // run into the next record.
  EXPECT_EQ(world.record_bytes(1).substr(299, 40), std::string(40, 'R'));
  // Too long for the rest of its row, the results move to the next one by the fit rule.
  EXPECT_TRUE(world.shows(20, 1, std::string(45, 'R') + " "));
  // However long an answer, the screen never scrolls.
  EXPECT_TRUE(world.shows(3, 33, "ADD ENTRY"));
  EXPECT_TRUE(world.shows(5, 1, "To Return To The Menu"));
  EXPECT_TRUE(world.shows(21, 6, "Press <ENTER>"));
}

TEST(AddEntries, ControlCharactersAreNotTakenAndCodePageLettersAreStoredAsTyped) {
  testing::Scenario world;
  // The literals are split after \x81 because the b and e that follow are hex digits and would be
  // read as part of the escape.
  world.machine
      .type(case_answers("\r\x81"
                         "ber\x01\x07 g\x94mez\r\r",
                         "m", "1", nine_blank_answers))
      .type("M");
  run_in_working_year(world.session, add_entries);
  // Bytes 1 and 7 are dropped. Upper case changes the ASCII letters only, so \x81 and \x94 stay as
  // they are; ten characters and 20 blanks fill the field.
  EXPECT_EQ(world.record_bytes(1).substr(20, 30),
            "\x81"
            "BER G\x94MEZ" +
                std::string(20, ' '));
  EXPECT_EQ(world.record_bytes(1).substr(50, 8), "NO DOB  ");
  EXPECT_TRUE(world.shows(7, 41,
                          "\x81"
                          "BER G\x94MEZ."));
}

TEST(AddEntries, AFileCutShortGetsTheNextCaseAfterItsLastWholeRecord) {
  testing::Scenario world;
  world.write_cases(2);
  // Two records and 100 stray bytes make 778. The third record starts at 678, over the stray
  // bytes, so the file ends at exactly 1017.
  world.directory.write("ARREST91.DAT", world.file_bytes() + std::string(100, 'x'));
  world.machine.type(case_answers("\r\r\r", "m", "1", nine_blank_answers)).type("M");
  run_in_working_year(world.session, add_entries);
  ASSERT_EQ(world.file_bytes().size(), 3 * records::record_size);
  EXPECT_EQ(world.record_bytes(3).substr(0, 3), std::string("Y\x03\x00", 3));
}

TEST(AddEntries, AFullFileTakesNoMoreCasesAndTheNumberNeverOverflows) {
  testing::Scenario world;
  world.write_cases(1);
  // Growing the file fills it with zeros, which gives 32766 records without writing each one and
  // leaves room for a single case.
  std::filesystem::resize_file(world.directory.path() / "ARREST91.DAT",
                               (records::most_records - 1) * records::record_size);
  world.machine.type(case_answers("\r\r\r", "m", "1", nine_blank_answers)).type("\r");
  run_in_working_year(world.session, add_entries);
  const std::string bytes = world.file_bytes();
  EXPECT_EQ(bytes.size(), records::most_records * records::record_size);
  // The number 32767 is 7F FF, stored low byte first. It holds no zero byte, so a plain literal
  // will do.
  EXPECT_EQ(bytes.substr((records::most_records - 1) * records::record_size, 3), "Y\xFF\x7F");
  // The test for a full file comes before the number is raised, so it stays at the largest value
  // 16 signed bits can hold.
  EXPECT_EQ(world.session.current_entry, records::most_records);
  // Centred: the message has 56 characters, and (80 - 56) / 2 + 1 is column 13.
  EXPECT_TRUE(world.machine.paused_showing(
      12, 13, "THIS YEAR'S FILE IS FULL -- NO MORE ENTRIES CAN BE ADDED"));

  run_in_working_year(world.session, add_entries);  // straight to the message, nothing asked
  EXPECT_EQ(world.file_bytes().size(), records::most_records * records::record_size);
  EXPECT_EQ(world.session.current_entry, records::most_records);
}

TEST(AddEntries, ExitAtTheYearPromptEndsTheOperation) {
  testing::Scenario world;
  // With no working year set, the year has to be asked for first, and EXIT answers that question.
  world.session.working_year = {};
  world.machine.type("EXIT\r");
  run_in_working_year(world.session, add_entries);
  // Leaving there must not create an empty year file.
  EXPECT_FALSE(world.directory.exists("ARREST91.DAT"));
}

}  // namespace
}  // namespace blotbook::recordbook
