/*
 * Checks where the cursor stands, and whether it shows, at the prompts of both programs. Each case
 * types just enough keys to reach a prompt and begin its answer, then lets the script run dry. The
 * run stops there, so the machine still holds the cursor as a user would see it in the middle of
 * typing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/errors.h"
#include "testing/case_table.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

// Where the cursor stands while an answer is being typed, and whether it shows.
struct AnswerCursor {
  int row, column;
  bool visible;
  // EXPECT_EQ compares whole cursors with this, and the operator below words both sides when they
  // differ.
  bool operator==(const AnswerCursor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AnswerCursor& cursor) {
  return out << "row " << cursor.row << ", column " << cursor.column
             << (cursor.visible ? ", shown" : ", hidden");
}

AnswerCursor cursor_of(const testing::ScriptedMachine& machine) {
  return {machine.cursor.row, machine.cursor.column, machine.cursor.visible};
}

struct PromptCase {
  const char* what;
  std::string keys;  // up to the first character of the answer, or a key of a raw read
  AnswerCursor cursor;
};

// BLOTBOOK never places the cursor hidden, so every answer is typed with it shown.
TEST(CursorVisibility, EveryRecordBookPromptReadsWithTheCursorShown) {
  // The answers that open a year, shared by the cases that go beyond the working-year prompt.
  const std::string year = "1991\ry";
  // The last key is normally the unfinished answer. In "edit: value" the keys "021" are two
  // answers: "02" picks the line without an Enter, and "1" begins the value, so the cursor is on
  // row 23 and no longer on row 21.
  const PromptCase prompts[] = {
      {"working year", "CA1", {11, 55, true}},
      {"add: case number", "CA" + year + "1", {6, 42, true}},
      {"add: race", "CA" + year + "\r\r\rm\r1", {10, 42, true}},
      {"edit: entry", "CE" + year + "1", {6, 56, true}},
      {"edit: line number", "CE" + year + "1\ry1", {21, 67, true}},
      {"edit: value", "CE" + year + "1\ry021", {23, 21, true}},
      {"delete: entry", "CD" + year + "1", {5, 46, true}},
      {"adjudication: entry", "CJ" + year + "1", {6, 51, true}},
      {"adjudication: confirmation", "CJ" + year + "1\r1", {22, 54, true}},
      {"adjudication: results", "CJ" + year + "1\ry\r1", {23, 13, true}},
      {"adjudication: another case", "CJ" + year + "1\ry\rguilty\r1", {22, 52, true}},
      {"screen listing: first", "LS" + year + "1", {7, 50, true}},
      {"screen listing: under a case", "LS" + year + "1\r1", {23, 57, true}},
      {"printed listing: start", "LP" + year + "y1", {11, 60, true}},
      {"printed listing: end", "LP" + year + "y1\r1", {12, 58, true}},
      {"search: case number", "SC" + year + "1", {9, 56, true}},
      {"search: name", "SD" + year + "1", {9, 49, true}},
      {"search: date of arrest", "SA" + year + "1", {9, 58, true}},
      {"search: next hit", "SC" + year + "C-\r1", {22, 75, true}},
  };
  for_each_case(prompts, [&](const PromptCase& c) {
    Scenario scenario;
    // The prompts that follow a chosen entry need entry 1 to exist.
    scenario.write_data_file(
        "ARREST91.DAT", {filled_case(1, "ALPHA"), filled_case(2, "BETA"), filled_case(3, "GAMMA")});
    scenario.machine.type(c.keys);
    // A failure leaves only this call of the lambda, before a cursor from some other screen is
    // compared.
    ASSERT_EQ(scenario.run(), Ending::script_exhausted);
    EXPECT_EQ(cursor_of(scenario.machine), c.cursor) << scenario.machine.screen_dump();
  });
}

// BLOTXFER shows the cursor until the selection menu hides it; the later passes' questions
// are then typed with it hidden, as nothing shows it again.
TEST(CursorVisibility, ConverterPromptsReadWithTheCursorAsTheSelectionMenuLeftIt) {
  // One whole conversion up to the selection menu: two Enters past the opening screens, the old
  // place, the year, the new place, "N" to the delete question and "Y".
  const std::string first_pass = "\r\rC:\\\rPOLICE\\\r1991\rC:\\\rPOLICE\\\rN\rY";
  // In the first pass each case adds one answer to the keys of the case before. The old drive is
  // asked at row 11, column 50 in both passes, so there only the visibility differs; the new drive
  // is expected at column 48 in the first pass and 38 in a later one.
  const PromptCase prompts[] = {
      {"title screen", "1", {20, 37, true}},
      {"explanation screen", "\r1", {20, 38, true}},
      {"old drive", "\r\r1", {11, 50, true}},
      {"old path", "\r\rC:\\\r1", {12, 26, true}},
      {"year", "\r\rC:\\\rPOLICE\\\r1", {13, 39, true}},
      {"new drive", "\r\rC:\\\rPOLICE\\\r1991\r1", {14, 48, true}},
      {"new path", "\r\rC:\\\rPOLICE\\\r1991\rC:\\\r1", {15, 47, true}},
      {"delete answer", "\r\rC:\\\rPOLICE\\\r1991\rC:\\\rPOLICE\\\r1", {16, 62, true}},
      {"selection", first_pass + "1", {14, 57, false}},
      {"later pass: old drive", first_pass + "1\r1", {11, 50, false}},
      {"later pass: new drive", first_pass + "1\rC:\\\rPOLICE\\\r1991\r1", {14, 38, false}},
  };
  for_each_case(prompts, [&](const PromptCase& c) {
    Scenario scenario(Program::blotxfer);
    // One old record, so that the first pass has a file to convert on its way to the menu.
    scenario.directory.write("POLICE/ARREST91.DAT", std::string(235, 'a'));
    scenario.machine.type(c.keys);
    ASSERT_EQ(scenario.run(), Ending::script_exhausted);
    EXPECT_EQ(cursor_of(scenario.machine), c.cursor) << scenario.machine.screen_dump();
  });
}

}  // namespace
}  // namespace blotbook::testing
