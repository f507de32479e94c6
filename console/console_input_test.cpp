/*
 * Drives the console's prompts, key polls and raw reads with scripted keys, then checks both the
 * value returned and what is left on the screen. Most tests place the cursor first, because
 * wrapping, scrolling and the row of a repeated question depend on where the answer starts.
 * Refusal tests type a bad answer followed by a good one, so the prompt can return.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/console.h"
#include "machine/errors.h"
#include "testing/scripted_machine.h"

namespace blotbook::console {
namespace {

class ConsoleInputTest : public ::testing::Test {
 protected:
  testing::ScriptedMachine machine;
  Console console{machine};
};

TEST_F(ConsoleInputTest, LinePromptGivesTheLineExactlyAsTypedAndEchoesIt) {
  console.locate(5, 1);
  machine.type("  a, \"b\"  \r");
  EXPECT_EQ(console.line_prompt("Name: "), "  a, \"b\"  ");
  // The prompt's 6 characters and the 10 typed ones, blanks included, make 16.
  EXPECT_EQ(machine.text(5, 1, 16), "Name:   a, \"b\"  ");
  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  EXPECT_GT(machine.idle_calls, 0);
}

TEST_F(ConsoleInputTest, BackspaceAndEscapeEditTheLine) {
  console.locate(5, 1);
  machine.type("abc\bd\r");
  EXPECT_EQ(console.line_prompt(""), "abd");
  EXPECT_EQ(machine.text(5, 1, 4), "abd ");

  console.locate(7, 1);
  // The first backspace meets an empty line and must leave the prompt's > alone. Escape then takes
  // back all of "wrong" before "right" is typed.
  machine.type("\bwrong\x1bright\r");
  EXPECT_EQ(console.line_prompt(">"), "right");
  EXPECT_EQ(machine.text(7, 1, 7), ">right ");
}

TEST_F(ConsoleInputTest, BackspaceGoesBackOverTheRowEnd) {
  console.locate(3, 1);
  // 80 characters fill row 3 and the last wraps to row 4. The two backspaces blank row 4, column 1
  // and then row 3, column 80, leaving 79.
  machine.type(std::string(81, 'x')).type("\b\b\r");
  EXPECT_EQ(console.line_prompt(""), std::string(79, 'x'));
  EXPECT_EQ(machine.character(3, 79), 'x');
  EXPECT_EQ(machine.character(3, 80), ' ');
  EXPECT_EQ(machine.character(4, 1), ' ');
}

TEST_F(ConsoleInputTest, EchoWrapsButNeverScrollsTheScreen) {
  console.locate(24, 75);
  // From column 75, 6 characters fit on row 24 and 80 on row 25, so 86 of the 95 typed are echoed.
  // The backspace removes one of the 9 unseen, and row 25 stays full.
  machine.type("0123456789").type(std::string(85, 'z')).type("\b\r");
  // Taken whole; echoed up to the last cell of the window, the rest kept unseen.
  EXPECT_EQ(console.line_prompt(""), "0123456789" + std::string(84, 'z'));
  EXPECT_EQ(machine.text(24, 75, 6), "012345");
  EXPECT_EQ(machine.text(25, 1, 4), "6789");
  EXPECT_EQ(machine.text(25, 5, 76), std::string(76, 'z'));
  // The answer ran on to the last row: its line end stays there instead of scrolling.
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.column(), 1);

  // An answer begun on the last row ends its line as any line end does: one scroll.
  console.locate(25, 1);
  // Begun on the last row, the answer does not count as one that ran on to it, so its line end
  // scrolls it up to row 24.
  machine.type("last\r");
  EXPECT_EQ(console.line_prompt(""), "last");
  EXPECT_EQ(machine.text(24, 1, 4), "last");
  EXPECT_EQ(machine.row_text(25), std::string(80, ' '));
}

TEST_F(ConsoleInputTest, LineStopsAt255CharactersAndIgnoresExtendedAndControlKeys) {
  console.locate(1, 1);
  machine.type(std::string(300, 'a')).type("\r");
  EXPECT_EQ(console.line_prompt(""), std::string(255, 'a'));

  // The arrow and function keys are extended, and Tab and Ctrl-Z lie below 32, so none of them may
  // reach the line or end it.
  machine.type("a")
      .key(machine::keys::up)
      .key(machine::keys::function(1))
      .type("\t\x1a")
      .type("b\r");
  EXPECT_EQ(console.line_prompt(""), "ab");
}

TEST_F(ConsoleInputTest, ItemPromptReadsOneItem) {
  // Blanks around an item are dropped, but those inside quotes stay. Quotes also protect a comma,
  // and an opening quote without its partner runs to the end of the line.
  const struct {
    const char* typed;
    const char* item;
  } cases[] = {
      {"12", "12"},
      {"  12  ", "12"},
      {"\t12", "12"},
      {"\"A,B\"", "A,B"},
      {" \"A,B\" ", "A,B"},
      {"", ""},
      {"m", "m"},
      {"JOHN SMITH ", "JOHN SMITH"},
      {"\" padded \"", " padded "},
      {"\"open", "open"},
  };
  for (const auto& c : cases) {
    console.locate(6, 10);
    machine.type(c.typed).type("\r");
    EXPECT_EQ(console.item_prompt("Q "), c.item) << c.typed;
    EXPECT_EQ(console.row(), 7) << c.typed;
    EXPECT_EQ(console.column(), 1) << c.typed;
  }
}

TEST_F(ConsoleInputTest, ItemPromptAsksAgainBelowRedoFromStart) {
  // An unquoted comma makes more than one item even when nothing stands beside it, and nothing but
  // blanks may follow a closing quote.
  for (const char* refused : {"A,B", "\"A\"B", "A,", ","}) {
    console.clear();
    console.locate(6, 26);
    machine.type(refused).type("\rM\r");
    EXPECT_EQ(console.item_prompt("Or <M> to return to the Menu "), "M") << refused;
    EXPECT_EQ(machine.text(7, 1, 16), "Redo from start ") << refused;
    // The repeated question starts in column 1, not in column 26 where it was first asked.
    EXPECT_EQ(machine.text(8, 1, 30), "Or <M> to return to the Menu M") << machine.screen_dump();
    EXPECT_EQ(console.row(), 9);
  }
}

TEST_F(ConsoleInputTest, QuestionMarkAndStayingOnTheRow) {
  console.locate(11, 47);
  machine.type("C:\\\r");
  EXPECT_EQ(console.item_prompt("", true, true), "C:\\");
  EXPECT_EQ(machine.text(11, 47, 5), "? C:\\");
  EXPECT_EQ(console.row(), 11);
  // Column 47 plus two characters for the question mark and blank and three for the answer gives
  // 52.
  EXPECT_EQ(console.column(), 52);
}

// Notes whether the cursor showed at each key taken while a prompt read.
class CursorNotingMachine : public testing::ScriptedMachine {
 public:
  std::optional<machine::Key> read_key() override {
    const std::optional<machine::Key> key = ScriptedMachine::read_key();
    // Polls that find no key are left out, so the list has one entry for each key taken.
    if (key) shown_at_keys.push_back(cursor.visible);
    return key;
  }
  std::vector<bool> shown_at_keys;
};

TEST(ConsolePromptCursorTest, PromptsReadWithTheCursorAsTheCallerLeftIt) {
  for (const bool visible : {false, true}) {
    SCOPED_TRACE(visible);
    CursorNotingMachine machine;
    Console console{machine};
    console.locate(14, 25, visible);
    machine.type("a,b\rx\r7\rline\r");
    EXPECT_EQ(console.item_prompt("ENTER YOUR SELECTION <1 or 2>: "), "x");
    EXPECT_EQ(console.number_prompt(""), 7);
    EXPECT_EQ(console.line_prompt(""), "line");
    // The script holds 13 keys, Enters included: 4 for the refused "a,b", 2 for "x", 2 for "7" and
    // 5 for "line". The refusal brings the repeated prompt under the check as well.
    EXPECT_EQ(machine.shown_at_keys, std::vector<bool>(13, visible));
  }
}

TEST_F(ConsoleInputTest, NumberPromptReadsAWholeNumber) {
  // An empty answer counts as 0, and both ends of the 16-bit range are accepted.
  const struct {
    const char* typed;
    int number;
  } cases[] = {{"12", 12}, {" 12 ", 12},     {"-5", -5},         {"+8", 8},
               {"", 0},    {"32767", 32767}, {"-32768", -32768}, {"007", 7}};
  for (const auto& c : cases) {
    console.clear();
    machine.type(c.typed).type("\r");
    EXPECT_EQ(console.number_prompt("N", true), c.number) << c.typed;
    EXPECT_EQ(machine.text(1, 1, 3), "N? ");
    EXPECT_EQ(console.row(), 2);
  }
}

TEST_F(ConsoleInputTest, NumberPromptRefusesWordsAndExtraCharacters) {
  // Quoted digits are refused here, although the item prompt for texts would take them.
  for (const char* refused : {"ABC", "12abc", "1.5", "1 2", "12,3", "\"12\"", "-", "1e3"}) {
    console.clear();
    machine.type(refused).type("\r4\r");
    EXPECT_EQ(console.number_prompt("N", true), 4) << refused;
    EXPECT_EQ(machine.text(2, 1, 16), "Redo from start ") << refused;
    EXPECT_EQ(machine.text(3, 1, 4), "N? 4") << machine.screen_dump();
  }
}

TEST_F(ConsoleInputTest, NumberPromptAnswersOverflowFirstOutside16Bits) {
  // The first values past either end of the range, and a run of digits too long even for 64 bits,
  // must all be refused in the same way.
  for (const char* refused : {"40000", "32768", "-32769", "99999999999999999999999"}) {
    console.clear();
    machine.type(refused).type("\r4\r");
    EXPECT_EQ(console.number_prompt("N", true), 4) << refused;
    EXPECT_EQ(machine.text(2, 1, 9), "Overflow ") << refused;
    EXPECT_EQ(machine.text(3, 1, 16), "Redo from start ") << refused;
    EXPECT_EQ(machine.text(4, 1, 4), "N? 4") << machine.screen_dump();
  }
}

TEST_F(ConsoleInputTest, KeyPollGivesTheWaitingKeyOrNothing) {
  EXPECT_EQ(console.key_poll(), std::nullopt);
  machine.key(machine::keys::up).type("m\r");
  // key_poll does not idle by itself, so the test idles once for each scripted key before it
  // polls.
  machine.idle(std::nullopt);
  machine.idle(std::nullopt);
  machine.idle(std::nullopt);
  EXPECT_EQ(console.key_poll(), machine::keys::up);
  EXPECT_EQ(console.key_poll(), 'm');
  EXPECT_EQ(console.key_poll(), '\r');
  EXPECT_EQ(console.key_poll(), std::nullopt);
}

TEST_F(ConsoleInputTest, CtrlCEndsTheProgramAtAnyInput) {
  machine.type("\x03");
  machine.idle(std::nullopt);
  try {
    console.key_poll();
    FAIL() << "no interrupt";
  } catch (const machine::Interrupted& interrupted) {
    EXPECT_EQ(interrupted.signal_number, SIGINT);
  }
  // Ctrl-C in the middle of a line leaves the prompt by exception; the "ab" typed before it is not
  // returned.
  machine.type("ab\x03");
  EXPECT_THROW(console.line_prompt(""), machine::Interrupted);
}

TEST_F(ConsoleInputTest, WaitingRunsOutWithTheScript) {
  machine.type("x");
  EXPECT_EQ(console.wait_key(), 'x');
  // With no key left the wait ends in an exception, so a test whose script is too short fails
  // instead of hanging.
  EXPECT_THROW(console.wait_key(), testing::ScriptExhausted);
}

TEST_F(ConsoleInputTest, RawKeysWaitForCountCharactersWithoutEcho) {
  console.locate(4, 4);
  // Enter is an ordinary character to a raw read, and "c" stays waiting for the next call.
  machine.type("ab\rc");
  EXPECT_EQ(console.raw_keys(3), "ab\r");
  EXPECT_EQ(console.raw_keys(1), "c");
  EXPECT_EQ(machine.row_text(4), std::string(80, ' '));
  EXPECT_EQ(console.column(), 4);
  machine.type("x").key(machine::keys::down);
  // The arrow key's text is two characters beginning with a zero byte; only one place is left
  // after "x", so the second is dropped.
  EXPECT_EQ(console.raw_keys(2), std::string({'x', '\0'}));
}

}  // namespace
}  // namespace blotbook::console
