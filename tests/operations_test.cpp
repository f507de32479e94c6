/*
 * Runs several operations in one session and checks what passes between them: the working year,
 * the current entry number and the records in the file. Each test queues the menu keys and answers
 * of all its operations, runs once, and then compares the last screen with the bytes on disk. The
 * year is answered in the first operation that needs it and holds until Change Working Year
 * replaces it.
 */
#include <gtest/gtest.h>

#include <string>

#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using records::CaseRecord;
using records::Field;

// The answers of a case with a name, every other question left blank.
std::string case_with_name(std::string_view name) {
  // In order the keys give an empty answer, the name, another empty one, m, 1 and nine empty ones.
  // A missing or extra return would shift every later answer to the wrong question.
  return "\r" + std::string(name) + "\r\rm\r1\r" + std::string(9, '\r');
}

std::string bytes_of(const std::vector<records::CaseRecord>& records) {
  std::string bytes;
  for (const records::CaseRecord& record : records)
    bytes.append(record.bytes.data(), records::record_size);
  return bytes;
}

TEST(Operations, AddACaseThenListItWithoutBeingAskedForTheYearAgain) {
  Scenario scenario;
  scenario.machine.type("CA").type("1991\ry").type(case_with_name("jane roe")).type("M");
  // The 1 must land in the entry question; if the year were asked again, it would be taken there
  // instead.
  scenario.machine.type("LS").type("1\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);

  const std::vector<records::CaseRecord> records = scenario.records("ARREST91.DAT");
  ASSERT_EQ(records.size(), 1u);
  // The name field is 30 wide: 8 letters and 22 blanks, with the typed lower case stored as
  // capitals.
  EXPECT_EQ(records[0].field(records::Field::name), "JANE ROE" + std::string(22, ' '));
  // Status Y, then record number 1 as two bytes, low byte first, then blanks of the unanswered
  // case number. The explicit length 5 keeps the NUL byte in the expected string.
  EXPECT_EQ(scenario.file_bytes("ARREST91.DAT").substr(0, 5), std::string("Y\x01\x00  ", 5));
  const auto& machine = scenario.machine;
  EXPECT_EQ(machine.text(3, 33, 14), "List to Screen") << machine.screen_dump();
  EXPECT_EQ(machine.text(4, 34, 16), "Entry Number  1 ");
  EXPECT_EQ(machine.text(7, 23, 26), "Name............. JANE ROE");
}

TEST(Operations, TheCurrentEntryNumberIsCarriedFromOneOperationToTheNext) {
  Scenario scenario;
  std::vector<records::CaseRecord> cases;
  for (int number = 1; number <= 9; ++number) cases.push_back(filled_case(number, "DEFENDANT"));
  scenario.write_data_file("ARREST91.DAT", cases);
  scenario.machine.type("CE").type("1991\ry").type("7\ry02new name\rnM");
  // The empty answer accepts the offered entry. After changing entry 7 that is 8, so nine cases
  // are needed for it to exist.
  scenario.machine.type("LS").type("\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const auto& machine = scenario.machine;
  EXPECT_EQ(machine.text(4, 34, 16), "Entry Number  8 ") << machine.screen_dump();
  // Index 6 is entry 7, since entries count from 1.
  EXPECT_EQ(scenario.records("ARREST91.DAT")[6].field(records::Field::name),
            "NEW NAME" + std::string(22, ' '));
}

TEST(Operations, ChangeWorkingYearSwitchesFilesForTheLaterOperations) {
  Scenario scenario;
  scenario.write_data_file("ARREST90.DAT", {filled_case(1, "OLD CASE")});
  // The # leaves the entry form without storing a case, so the 1991 file must still hold no bytes
  // at the end.
  scenario.machine.type("CA").type("1991\ry").type("#\r");
  scenario.machine.type("UC").type("1990\ry");
  scenario.machine.type("CD").type("1\ryM");
  scenario.machine.type("CA");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const auto& machine = scenario.machine;
  EXPECT_EQ(machine.text(3, 70, 9), "YEAR 1990") << machine.screen_dump();
  // The 1990 file has one record. Deleting it does not free its number, so the next case is 2.
  EXPECT_EQ(machine.text(3, 6, 12), "RECORD #  2 ");
  EXPECT_EQ(scenario.file_bytes("ARREST91.DAT"), "");
  records::CaseRecord deleted = filled_case(1, "OLD CASE");
  // Deletion changes the status byte alone; the other bytes of the record must stay as they were.
  deleted.bytes[0] = 'N';
  EXPECT_EQ(scenario.file_bytes("ARREST90.DAT"), bytes_of({deleted}));
}

TEST(Operations, ExitAtTheYearPromptGoesBackToTheMenuWithNoYear) {
  Scenario scenario;
  scenario.machine.type("CA").type("exit\r").type("LS");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const auto& machine = scenario.machine;
  // Leaving the prompt with exit sets no year, so the listing has to ask for it.
  EXPECT_EQ(machine.text(11, 22, 32), "Enter The YEAR You Wish <####>: ") << machine.screen_dump();
  EXPECT_FALSE(scenario.directory.exists("ARREST91.DAT"));
}

TEST(Operations, AdjudicationStepsAcrossADeletedEntry) {
  Scenario scenario;
  scenario.write_data_file("ARREST91.DAT", {filled_case(1, "FIRST"), filled_case(2, "SECOND", 'N'),
                                            filled_case(3, "THIRD")});
  // Entry 2 has status N, so stepping on from entry 1 lands on 3, which receives the verdict.
  scenario.machine.type("CJ").type("1991\ry").type("\rn\r\r\ry\rguilty\rM\r");
  scenario.machine.type("LS").type("3\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const std::vector<records::CaseRecord> records = scenario.records("ARREST91.DAT");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].field(records::Field::adjudication), "GUILTY" + std::string(34, ' '));
  EXPECT_EQ(records[0], filled_case(1, "FIRST"));
  EXPECT_EQ(scenario.machine.text(19, 23, 24), "Adjudication..... GUILTY")
      << scenario.machine.screen_dump();
}

}  // namespace
}  // namespace blotbook::testing
