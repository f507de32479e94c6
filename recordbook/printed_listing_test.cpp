/*
 * Runs print_listing over scripted keys and compares what reaches the printer and the screen with
 * values built here. A page plan such as "H1 6 F" is turned by printout into the exact bytes of
 * headers, case blocks and form feeds, each line built by printed_line. Each test fills a year's
 * file through a Scenario, types the keys in the order the listing asks for them (Y, first number,
 * last number, M), then runs it. In these tests run gives true when the listing came back to the
 * menu and false when the keys ran out while it still waited.
 */
#include "recordbook/printed_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "machine/errors.h"
#include "testing/case_table.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

using Pieces = std::vector<std::pair<int, std::string>>;

// One printed line: each text from its column with blanks before it, a text whose column
// the line has already passed from that column of the next line, then CR LF.
std::string printed_line(const Pieces& pieces) {
  std::string line;
  int column = 1;
  for (const auto& [at, text] : pieces) {
    // A text whose column is exactly the current one stays on the line: only being past it breaks
    // the line. After a text from column 2 of 68 characters the column is 70, so a text at 70
    // follows directly; with 69 characters it goes to the next line.
    if (column > at) {
      line += "\r\n";
      column = 1;
    }
    line.append(static_cast<std::size_t>(at - column), ' ');
    line += text;
    column = at + static_cast<int>(text.size());
  }
  return line + "\r\n";
}

// Both texts after the title share a line unless the owner name is long. The number carries a
// blank on each side, so page 1 ends in "PAGE 1 " with its trailing blank, which the byte
// comparison needs.
std::string page_header(int page, const std::string& owner = "JOHN SMITH") {
  return printed_line({{20, "***   ACTIVE ARREST CASES FOR 1991   ***"}}) + "\r\n" +
         printed_line({{2, owner + "'s Listing As Of 03-15-1991"},
                       {70, "PAGE " + std::to_string(page) + " "}}) +
         "\r\n";
}

// Labels and columns are written out again here instead of being taken from CaseLines, so a wrong
// column in the layout shows up as a difference. The second remarks line has no label, and an
// empty line closes the block.
std::string case_block(int number) {
  const records::CaseRecord c = testing::filled_case(number);
  return printed_line({{3, "RECORD #  " + std::to_string(number) + " "}}) +
         printed_line({{5, "Case Number:"}, {25, c.field(records::Field::case_number)}}) +
         printed_line({{5, "Defendant's Name:"}, {25, c.field(records::Field::name)}}) +
         printed_line({{5, "Date Of Birth:"},
                       {25, c.field(records::Field::date_of_birth)},
                       {38, "Sex:"},
                       {43, c.field(records::Field::sex)},
                       {51, "Race:"},
                       {57, c.field(records::Field::race)}}) +
         printed_line({{5, "Street Address:"}, {25, c.field(records::Field::street_address)}}) +
         printed_line({{5, "City:"}, {25, c.field(records::Field::city)}}) +
         printed_line({{5, "State:"}, {25, c.field(records::Field::state)}}) +
         printed_line({{5, "ZIP:"}, {25, c.field(records::Field::zip)}}) +
         printed_line({{5, "Offense:"}, {25, c.field(records::Field::offense)}}) +
         printed_line({{5, "Date Of Arrest:"}, {25, c.field(records::Field::date_of_arrest)}}) +
         printed_line({{5, "Remarks:"}, {25, c.field(records::Field::remarks_1)}}) +
         printed_line({{25, c.field(records::Field::remarks_2)}}) +
         printed_line({{5, "Adjudication:"}, {25, c.field(records::Field::adjudication)}}) + "\r\n";
}

// The printer's bytes from a page plan: "H2" the header of page 2, "F" a form feed, a
// number the case block of that record.
std::string printout(const std::string& plan) {
  std::istringstream words(plan);
  std::string result;
  // Words are split at blanks. A word that is neither F nor starts with H must be a number, or
  // std::stoi throws.
  for (std::string word; words >> word;) {
    if (word == "F") {
      result += '\f';
    } else if (word.starts_with('H')) {
      result += page_header(std::stoi(word.substr(1)));
    } else {
      result += case_block(std::stoi(word));
    }
  }
  return result;
}

// A file of active cases 1 to count, the given ones deleted.
std::vector<records::CaseRecord> cases(int count, const std::set<int>& deleted_numbers = {}) {
  std::vector<records::CaseRecord> records;
  for (int n = 1; n <= count; ++n) {
    records.push_back(deleted_numbers.contains(n) ? testing::deleted(testing::filled_case(n))
                                                  : testing::filled_case(n));
  }
  return records;
}

struct PageCase {
  const char* what;
  std::set<int> deleted_numbers;
  int first, last;
  // In the notation of printout.
  std::string plan;
};

TEST(PrintedListingTest, PrintsFourRecordNumbersToAPageAndLeavesDeletedCasesOut) {
  // Page breaks follow the record number, not the count of cases printed: a page ends after a
  // number divisible by 4. So 3 to 9 has just 3 and 4 on page 1. With 1 to 8, record 8 first
  // brings a form feed and header 3, then, being the last, another form feed. A deleted record is
  // skipped before both checks, so deleting 4 lets 5 to 8 follow 3 on the first page.
  const PageCase page_cases[] = {
      {"3 to 9", {}, 3, 9, "H1 3 4 F H2 5 6 7 8 F H3 9 F"},
      {"1 to 8 ends with a page of only its header", {}, 1, 8, "H1 1 2 3 4 F H2 5 6 7 8 F H3 F"},
      {"a deleted 4th takes its page break with it", {4}, 1, 8, "H1 1 2 3 5 6 7 8 F H2 F"},
      {"a deleted end record sends no last form feed", {3}, 1, 3, "H1 1 2"},
      {"all deleted leaves only the first header", {2, 3, 4, 5}, 2, 5, "H1"},
      {"start equal to end", {}, 6, 6, "H1 6 F"},
  };
  testing::for_each_case(page_cases, [&](const PageCase& c) {
    testing::Scenario<> run;
    run.write_cases(cases(10, c.deleted_numbers));
    run.machine.type("y" + std::to_string(c.first) + "\r" + std::to_string(c.last) + "\rM");
    EXPECT_TRUE(run.run(print_listing));
    const std::string expected = printout(c.plan);
    EXPECT_EQ(run.machine.printed, expected);
    // The whole listing must arrive as one job, even when it has several pages.
    EXPECT_EQ(run.machine.print_jobs, std::vector<std::string>{expected});
    // The entry moves past the end even if the last record is deleted: 2 to 5, all deleted, leaves
    // 6.
    EXPECT_EQ(run.session.current_entry, c.last + 1);
  });
}

// The line starts at column 2 and the words and date after the name take 27 characters. With 41
// characters the next column is 2 + 41 + 27 = 70, so PAGE follows the date at once; with 42 it is
// 71, and PAGE moves down.
TEST(PrintedListingTest, OwnerNameThatReachesColumn70PutsPageOnTheNextLine) {
  // The owner name is item 4, a blank, item 3: here a name of 41 or 42 characters.
  for (const int length : {41, 42}) {
    SCOPED_TRACE(length);
    testing::Scenario<> run;
    // The 6 characters taken off are " SMITH", the blank and the second part of the name.
    run.session.settings.owner_first_part = std::string(static_cast<std::size_t>(length - 6), 'O');
    run.write_cases(cases(1));
    run.machine.type("Y1\r1\rM");
    EXPECT_TRUE(run.run(print_listing));
    const std::string owner = run.session.settings.owner_first_part + " SMITH";
    // The header's first line and the empty line after it take 63 bytes.
    const std::string third_line =
        " " + owner + "'s Listing As Of 03-15-1991" +
        (length == 42 ? "\r\n" + std::string(69, ' ') + "PAGE 1 \r\n" : "PAGE 1 \r\n");
    EXPECT_EQ(run.machine.printed.substr(63, third_line.size()), third_line);
    EXPECT_EQ(run.machine.printed, page_header(1, owner) + case_block(1) + "\f");
  }
}

TEST(PrintedListingTest, AsksTheRangeWithTheRecordCountAndSilentlyAsksAgain) {
  testing::Scenario<> run;
  run.write_cases(cases(25));
  // The x is ignored, so the first question is still waiting and row 11, where the range question
  // would go, is empty.
  run.machine.type("x");
  EXPECT_FALSE(run.run(print_listing));
  EXPECT_EQ(run.machine.text(8, 32, 15), "List to Printer");
  EXPECT_EQ(run.machine.text(10, 18, 40), "DO YOU WANT A PRINT OUT OF CASES ? (Y/N)");
  EXPECT_EQ(run.machine.row_text(11), std::string(80, ' '));

  const std::string start_line = "START PRINT OUT WITH RECORD # ( 1 - 25 )? ";
  // Besides the unanswered question, these try the numbers just outside 1 to 25 and a negative
  // one. Each must leave the same screen as no answer at all.
  for (const std::string keys : {"Y", "Y0\r", "Y26\r", "Y-3\r"}) {
    SCOPED_TRACE(keys);
    testing::Scenario<> at_start;
    at_start.write_cases(cases(25));
    at_start.machine.type(keys);
    EXPECT_FALSE(at_start.run(print_listing));
    // The whole row is compared, so digits left over from a refused answer would fail here.
    EXPECT_EQ(at_start.machine.row_text(11),
              std::string(17, ' ') + start_line + std::string(80 - 17 - start_line.size(), ' '))
        << at_start.machine.screen_dump();
    EXPECT_EQ(at_start.machine.cursor.row, 11);
    EXPECT_EQ(at_start.machine.cursor.column, 18 + static_cast<int>(start_line.size()));
    EXPECT_TRUE(at_start.machine.tones.empty());
  }

  const std::string end_line = "END PRINT OUT WITH RECORD # ( 5 - 25 )? ";
  // The lower limit is now the first answer, 5, so 4 is refused although it is a valid record
  // number.
  for (const std::string keys : {"Y5\r", "Y5\r4\r", "Y5\r26\r"}) {
    SCOPED_TRACE(keys);
    testing::Scenario<> at_end;
    at_end.write_cases(cases(25));
    at_end.machine.type(keys);
    EXPECT_FALSE(at_end.run(print_listing));
    // One cell beyond the question is included because a refused answer would have left its first
    // digit there.
    EXPECT_EQ(at_end.machine.text(12, 1, 17 + static_cast<int>(end_line.size()) + 1),
              std::string(17, ' ') + end_line + " ")
        << at_end.machine.screen_dump();
    EXPECT_EQ(at_end.machine.row_text(13), std::string(80, ' '));
    EXPECT_EQ(at_end.machine.cursor.row, 12);
    EXPECT_TRUE(at_end.machine.printed.empty());
  }
}

// Two different checks refuse an answer. The number prompt itself rejects abc and 32768, writing
// its messages and a new "? " below the question. The 13 or 4 is a proper number outside the
// range, so ask_record_number writes the question again on its own row and leaves those lower
// lines alone.
TEST(PrintedListingTest, RefusedNumberRewritesOnlyTheQuestionsOwnLine) {
  const std::string start = std::string(17, ' ') + "START PRINT OUT WITH RECORD # ( 1 - 12 )?";
  const std::string end = std::string(17, ' ') + "END PRINT OUT WITH RECORD # ( 5 - 12 )?";
  const std::vector<std::string> redo_lines = {
      "Redo from start", "? 32768", "Overflow", "Redo from start", "? ",
  };
  const struct {
    const char* what;
    std::string keys;
    int question_row;
    std::string question;
    std::string last_answer;
  } refusals[] = {
      {"start", "Yabc\r32768\r13\r", 11, start, "13"},
      {"end", "Y5\rabc\r32768\r4\r", 12, end, "4"},
  };
  testing::for_each_case(refusals, [&](const auto& refusal) {
    testing::Scenario<> run;
    run.write_cases(cases(12));
    run.machine.type(refusal.keys);
    EXPECT_FALSE(run.run(print_listing));
    const auto row = [&](int number) { return testing::row(run.machine.screen, number); };
    EXPECT_EQ(row(refusal.question_row), refusal.question) << run.machine.screen_dump();
    for (std::size_t i = 0; i < redo_lines.size(); ++i) {
      // The last line holds the answer that was out of range, so it differs between the two cases:
      // "? 13" or "? 4".
      const std::string expected =
          i + 1 < redo_lines.size() ? redo_lines[i] : "? " + refusal.last_answer;
      EXPECT_EQ(row(refusal.question_row + 1 + static_cast<int>(i)), expected);
    }
    for (int below = refusal.question_row + 6; below <= 25; ++below) EXPECT_EQ(row(below), "");
    EXPECT_EQ(run.machine.cursor.row, refusal.question_row);
    // The row is compared without its trailing blanks, so the cursor stands two past its length:
    // one for the blank after the question mark, one for the next free cell.
    EXPECT_EQ(run.machine.cursor.column, static_cast<int>(refusal.question.size()) + 2);
    EXPECT_TRUE(run.machine.tones.empty());
  });
}

// The leading zeros make the answer longer than the rest of row 11 while its value stays 13, one
// above the record count. Row 12 must be cleared because the end question is written there next.
TEST(PrintedListingTest, RefusedAnswerThatRanOnToTheNextRowIsBlankedThere) {
  testing::Scenario<> run;
  run.write_cases(cases(12));
  // From column 61 the answer fills row 11 and runs on to row 12.
  run.machine.type("Y" + std::string(30, '0') + "13\r");
  EXPECT_FALSE(run.run(print_listing));
  EXPECT_EQ(run.machine.row_text(12), std::string(80, ' ')) << run.machine.screen_dump();
  EXPECT_EQ(run.machine.cursor.row, 11);
}

TEST(PrintedListingTest, EndsWithItsClosingMessageAndLeavesTheEntryAfterTheLast) {
  testing::Scenario<> run;
  run.write_cases(cases(25));
  // Without an M the run stops at the closing message, and the job is already counted: printing is
  // finished before the key is waited for.
  run.machine.type("Y5\r12\r");
  EXPECT_FALSE(run.run(print_listing));
  EXPECT_EQ(run.machine.text(8, 31, 15), "List to Printer") << run.machine.screen_dump();
  EXPECT_EQ(run.machine.text(10, 21, 37), "Press <M> to return to the Main Menu.");
  EXPECT_EQ(run.machine.print_jobs.size(), 1u);

  testing::Scenario<> finished;
  finished.write_cases(cases(25));
  // The x and Y are ignored and a small m is accepted. Record 12 is both the last and divisible by
  // 4, hence the third page with only its header.
  finished.machine.type("Y5\r12\rxYm");
  EXPECT_TRUE(finished.run(print_listing));
  EXPECT_EQ(finished.session.current_entry, 13);
  EXPECT_EQ(finished.machine.printed, printout("H1 5 6 7 8 F H2 9 10 11 12 F H3 F"));
}

TEST(PrintedListingTest, NoGoesBackToTheMenuWithoutPrinting) {
  testing::Scenario<> run;
  run.write_cases(cases(3));
  // Neither q nor 1 answers the question; n does. No job may appear, not even an empty one.
  run.machine.type("q1n");
  EXPECT_TRUE(run.run(print_listing));
  EXPECT_TRUE(run.machine.printed.empty());
  EXPECT_TRUE(run.machine.print_jobs.empty());
}

TEST(PrintedListingTest, FileWithoutRecordsSaysSoForOnePauseAndPrintsNothing) {
  testing::Scenario<> run;
  run.write_cases({});
  // The Y is needed because the record count is looked at only after the print question.
  run.machine.type("Y");
  const std::int64_t started = run.machine.clock_milliseconds;
  EXPECT_TRUE(run.run(print_listing));
  EXPECT_EQ(run.machine.text(11, 18, 47), "THERE ARE NO CASES TO PRINT IN THIS YEAR'S FILE");
  EXPECT_GT(run.machine.clock_milliseconds - started, 3900);  // one pause, counted in clock ticks
  EXPECT_TRUE(run.machine.printed.empty());
  EXPECT_TRUE(run.machine.print_jobs.empty());
}

// A printer that runs out of paper once the first 1000 bytes of a listing have gone out.
class PaperRunningOutMachine : public testing::ScriptedMachine {
 public:
  using ScriptedMachine::ScriptedMachine;
  void printer_write(std::string_view bytes) override {
    // Capping the printed size at 1000 keeps this unsigned subtraction from wrapping round. With
    // 900 bytes printed, a write of 300 passes 100 on and then throws; a write of exactly 100
    // still succeeds.
    const std::size_t room = 1000 - std::min<std::size_t>(printed.size(), 1000);
    ScriptedMachine::printer_write(bytes.substr(0, room));
    if (bytes.size() > room) throw machine::FatalError(machine::out_of_paper);
  }
};

// Six cases stay far below the block size of PrintedPages, so nothing is sent before finish. The
// error comes out of that sending, ahead of print_finish, which is why no job is recorded although
// 1000 bytes went out.
TEST(PrintedListingTest, PrinterFailingHalfWayStopsTheProgramWithTheDataFileUnchanged) {
  testing::Scenario<PaperRunningOutMachine> run;
  run.write_cases(cases(6));
  const std::string before = run.directory.read("ARREST91.DAT");
  run.machine.type("Y1\r6\rM");
  try {
    run.run(print_listing);
    ADD_FAILURE() << "the listing went on";
  } catch (const machine::FatalError& error) {
    // The error must leave run unchanged, unlike keys that run out, which only make it return
    // false.
    EXPECT_STREQ(error.what(), machine::out_of_paper);
  }
  EXPECT_TRUE(run.machine.print_jobs.empty());
  EXPECT_TRUE(run.year_free()) << "the fatal error stop unwound past the year's store";
  EXPECT_EQ(run.directory.read("ARREST91.DAT"), before);
}

}  // namespace
}  // namespace blotbook::recordbook
