/*
 * Runs terminal input through the decoder and compares the events with expected lists. The table
 * tests pass their rows to check, which gives each input a new decoder through decode, so no state
 * carries from one row to the next. The flush at the end of decode plays the part of a pause in
 * the input. The last three tests drive a decoder by hand without a flush, because they feed
 * tokens that are not characters or look at pending between characters.
 */
#include "terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include "machine/machine.h"

namespace blotbook::terminal {

// Lets GoogleTest print events when a comparison fails. It must stay outside the unnamed namespace
// below: TerminalEvent is a std::variant, and argument-dependent lookup reaches this operator
// through the namespace of the variant's member types.
std::ostream& operator<<(std::ostream& out, const TerminalEvent& event) {
  if (const auto* key = std::get_if<machine::Key>(&event)) {
    out << "key";
    // A key is shown by its bytes as numbers. Without the step through unsigned char, code 0x82
    // could print as -126 instead of 130.
    for (const char c : key->text()) out << ' ' << static_cast<int>(static_cast<unsigned char>(c));
  } else if (const auto* mouse = std::get_if<MouseInput>(&event)) {
    // Indexed by the value of Kind, so the names must keep the order of its enumerators.
    static constexpr const char* kinds[] = {"press", "move", "release"};
    out << kinds[static_cast<int>(mouse->kind)] << " button " << mouse->button << " at "
        << mouse->row << ',' << mouse->column;
  } else {
    out << "resize";
  }
  return out;
}

namespace {

using Events = std::vector<TerminalEvent>;

Events decode(std::u32string_view input, std::u32string mouse_key = U"\x1b[M") {
  TerminalInputDecoder decoder(std::move(mouse_key));
  Events events;
  for (const char32_t c : input) decoder.feed(c, events);
  // Settles what is still open: without it the input "\x1b" would give no event, since the decoder
  // would go on waiting for the rest of a sequence.
  decoder.flush(events);
  return events;
}

Events keys(std::initializer_list<machine::Key> list) {
  return Events(list.begin(), list.end());
}

// Row comes before column here and in the two helpers below, while the reports carry the column
// first: 0;10;5 is press(0, 5, 10).
MouseInput press(int button, int row, int column) {
  return {MouseInput::Kind::press, button, row, column};
}
MouseInput move(int button, int row, int column) {
  return {MouseInput::Kind::move, button, row, column};
}
MouseInput release(int button, int row, int column) {
  return {MouseInput::Kind::release, button, row, column};
}

// An empty expected list means that the input must be dropped without any event.
struct Case {
  std::u32string input;
  Events expected;
};

void check(const std::vector<Case>& cases) {
  for (const auto& [input, expected] : cases) {
    std::string shown;
    // Esc is spelled out so that the label stays readable; narrowing the other characters to one
    // byte affects the failure message alone.
    for (const char32_t c : input)
      shown += c == 0x1B ? std::string("ESC") : std::string(1, static_cast<char>(c));
    EXPECT_EQ(decode(input), expected) << "input " << shown;
  }
}

// Different sequences for one key must give equal keys: Home comes as ESC [ H, ESC O H, ESC [ 1 ~
// or ESC [ 7 ~. The numbers before a tilde have a gap, as 15 is F5 but 17 is F6, so no single
// offset turns them into function keys. The modifier in ESC [ 1 ; 5 A is ignored, which leaves
// plain Up.
TEST(TerminalInput, CursorAndFunctionKeysInEveryForm) {
  check({
      {U"\x1b[A", keys({machine::keys::up})},
      {U"\x1bOA", keys({machine::keys::up})},
      {U"\x1b[B", keys({machine::keys::down})},
      {U"\x1bOB", keys({machine::keys::down})},
      {U"\x1b[C", keys({machine::keys::right})},
      {U"\x1bOC", keys({machine::keys::right})},
      {U"\x1b[D", keys({machine::keys::left})},
      {U"\x1bOD", keys({machine::keys::left})},
      {U"\x1b[1;5A", keys({machine::keys::up})},
      {U"\x1b[H", keys({machine::keys::home})},
      {U"\x1bOH", keys({machine::keys::home})},
      {U"\x1b[1~", keys({machine::keys::home})},
      {U"\x1b[7~", keys({machine::keys::home})},
      {U"\x1b[F", keys({machine::keys::end})},
      {U"\x1b[4~", keys({machine::keys::end})},
      {U"\x1b[2~", keys({machine::keys::insert})},
      {U"\x1b[3~", keys({machine::keys::del})},
      {U"\x1b[5~", keys({machine::keys::page_up})},
      {U"\x1b[6~", keys({machine::keys::page_down})},
      {U"\x1bOP", keys({machine::keys::function(1)})},
      {U"\x1bOS", keys({machine::keys::function(4)})},
      {U"\x1b[11~", keys({machine::keys::function(1)})},
      {U"\x1b[15~", keys({machine::keys::function(5)})},
      {U"\x1b[17~", keys({machine::keys::function(6)})},
      {U"\x1b[21~", keys({machine::keys::function(10)})},
      {U"\x1b[[A", keys({machine::keys::function(1)})},
      {U"\x1b[[E", keys({machine::keys::function(5)})},
      {U"\x1bOM", keys({machine::keys::enter})},
      {U"\x1b[Z", keys({machine::keys::back_tab})},
  });
}

// Both codes that terminals send for Backspace, 0x7F and 0x08, give the same key. Characters
// outside ASCII become one code page 437 byte each, é being 0x82, and one without such a code
// gives no key instead of a substitute.
TEST(TerminalInput, CharactersAndControlKeys) {
  check({
      {U"aZ9 ", keys({'a', 'Z', '9', ' '})},
      {U"\r", keys({machine::keys::enter})},
      {U"\x7f", keys({machine::keys::backspace})},
      {U"\b", keys({machine::keys::backspace})},
      {U"\x03", keys({machine::keys::break_key})},
      {U"\t", keys({'\t'})},
      {U"é½█", keys({'\x82', '\xAB', '\xDB'})},
      {U"€", {}},   // no code page 437 character
      {U"\0", {}},  // would read as the start of an extended key
  });
}

// Esc followed by a character that begins no sequence is two keys, not an Alt combination. A
// second Esc turns the first into a key and may itself begin a sequence, so ESC ESC [ A is Esc and
// then Up.
TEST(TerminalInput, EscapeAloneOrBeforeOtherInput) {
  check({
      {U"\x1b", keys({machine::keys::escape})},
      {U"\x1bx", keys({machine::keys::escape, 'x'})},
      {U"\x1b\x1b", keys({machine::keys::escape, machine::keys::escape})},
      {U"\x1b\x1b[A", keys({machine::keys::escape, machine::keys::up})},
      {U"\x1b\r", keys({machine::keys::escape, machine::keys::enter})},
  });
}

// The first number holds the button and flags: 32 is added for motion, 16 for Ctrl and 64 for the
// wheel. 35 is 32 + 3, motion with no button down, and is reported with button 0. xterm counts 1
// as middle and 2 as right, the reverse of MouseInput, hence the exchange. The final letter tells
// a press (M) from a release (m).
TEST(TerminalInput, SgrMouseReports) {
  check({
      {U"\x1b[<0;10;5M", {press(0, 5, 10)}},
      {U"\x1b[<0;10;5m", {release(0, 5, 10)}},
      {U"\x1b[<2;1;1M", {press(1, 1, 1)}},          // right
      {U"\x1b[<1;80;25M", {press(2, 25, 80)}},      // middle
      {U"\x1b[<32;12;6M", {move(0, 6, 12)}},        // drag with the left button
      {U"\x1b[<35;12;6M", {move(0, 6, 12)}},        // motion with no button
      {U"\x1b[<16;3;4M", {press(0, 4, 3)}},         // with Ctrl held
      {U"\x1b[<64;3;4M", {}},                       // wheel
      {U"\x1b[<0;200;100M", {press(0, 100, 200)}},  // beyond 80 x 25: the driver clamps
      {U"\x1b[<0;10;5M\x1b[<32;11;6M\x1b[<0;11;6m",
       {press(0, 5, 10), move(0, 6, 11), release(0, 6, 11)}},
  });
}

// Each of the three characters after ESC [ M is its value plus 32: space, * and % are 32, 42 and
// 37, thus button 0, column 10, row 5. A release is # (35, value 3) and names no button, so the
// decoder has to remember the press: after a right press, button 1 is the one released.
TEST(TerminalInput, X10MouseReports) {
  check({
      {U"\x1b[M *%", {press(0, 5, 10)}},
      {U"\x1b[M *%\x1b[M#+&", {press(0, 5, 10), release(0, 6, 11)}},
      {U"\x1b[M\"!!\x1b[M#!!", {press(1, 1, 1), release(1, 1, 1)}},
      {U"\x1b[M@+&", {move(0, 6, 11)}},
      {U"\x1b[M`!!", {}},  // wheel
  });
}

// After a dropped sequence the next character must count as typed again. A carriage return inside
// a sequence is not lost with it but read as Enter. The number with fourteen digits does not fit a
// 32-bit int and must drop the report, not wrap into some button. ESC [ and ESC O alone vanish at
// the flush, where a lone Esc would be a key.
TEST(TerminalInput, GarbageIsDroppedAndInputGoesOn) {
  check({
      {U"\x1b[99~x", keys({'x'})},
      {U"\x1b[?1;2cx", keys({'x'})},  // an answer to a terminal query
      {U"\x1b[<0;1M", {}},            // too few numbers
      {U"\x1b[<0;1;2;3M", {}},        // too many
      {U"\x1b[<99999999999999;1;1M", {}},
      {U"\x1b[12\ry", keys({machine::keys::enter, 'y'})},  // broken off by a control character
      {U"\x1b[[Zq", keys({'q'})},
      {U"\x1b[", {}},
      {U"\x1bO", {}},
  });
}

// The rows end in letters that would show up as typed keys if a sequence were given up too early.
// é inside ESC [ 1 neither ends it nor is typed: the sequence runs on to M. ESC [ [ takes just one
// more character, so in ESC [ [ 1 N the 1 ends it and N is typed. Inside a string even Enter and
// Ctrl-C are swallowed, and of two Esc in a row the second still forms the terminator with the
// backslash.
TEST(TerminalInput, UnknownOverlongAndUnaskedForSequencesAreDroppedWhole) {
  const std::u32string digits(40, U'1');
  check({
      {U"\x1b]0;MY TITLE\x07y", keys({'y'})},               // OSC ended by BEL
      {U"\x1b]11;rgb:0000/0000/0000\x1b\\y", keys({'y'})},  // OSC ended by ST
      {U"\x1bP1$r0;1m\x1b\\y", keys({'y'})},                // DCS
      {U"\x1b_Gi=1;OK\x1b\\y", keys({'y'})},                // APC
      {U"\x1b^MY\x1b\\y", keys({'y'})},                     // PM
      {U"\x1b]0;A\x1bMY\x1b\x1b\\y", keys({'y'})},          // Esc inside the string
      {U"\x1b]0;\rMY\x03", {}},                             // never ended: dropped at the pause
      {U"\x1b[" + digits + U";" + digits + U"My", keys({'y'})},
      {U"\x1b[<0;" + digits + U";5M", {}},
      {U"\x1b[" + digits + U"\rY", keys({machine::keys::enter, 'Y'})},  // still broken off by Enter
      {U"\x1b[[Y", {}},
      {U"\x1b[[1N", keys({'N'})},
      {U"\x1b[1\u00e9My", keys({'y'})},
      {U"\x1bO1;2Y", {}},
      {U"\x1bO5P", keys({machine::keys::function(1)})},
  });
}

// A token that is not a character settles a waiting Esc first, so the Esc key comes before the
// resize or the Del, in the order of typing.
TEST(TerminalInput, KeypadKeysFromTheCursesLibrary) {
  TerminalInputDecoder decoder;
  Events events;
  decoder.feed(machine::keys::up, events);
  decoder.feed(U'\x1b', events);
  decoder.feed(CursesEvent::resize, events);
  decoder.feed(U'\x1b', events);
  decoder.feed(machine::keys::del, events);  // Esc typed just before Del
  EXPECT_EQ(events, (Events{machine::keys::up, machine::keys::escape, ResizeInput{},
                            machine::keys::escape, machine::keys::del}));
}

// The mouse token stands for characters that curses has already taken. The decoder goes on as if
// it had read them itself, so the rest is " *%" after ESC [ M but "0;10;5M" after ESC [ <, and
// both give the same press.
TEST(TerminalInput, MouseKeyOfTheCursesLibraryContinuesAsItsSequence) {
  for (const std::u32string mouse_key : {U"\x1b[M", U"\x1b[<"}) {
    TerminalInputDecoder decoder(mouse_key);
    Events events;
    decoder.feed(CursesEvent::mouse, events);
    const std::u32string rest = mouse_key == U"\x1b[M" ? U" *%" : U"0;10;5M";
    for (const char32_t c : rest) decoder.feed(c, events);
    EXPECT_EQ(events, (Events{press(0, 5, 10)}));
    EXPECT_FALSE(decoder.pending());
  }
}

// Input can be cut anywhere between two reads. The column 10 read before the gap must still be
// there when ;5M completes the report.
TEST(TerminalInput, UnfinishedSequenceWaitsForMoreInput) {
  TerminalInputDecoder decoder;
  Events events;
  for (const char32_t c : std::u32string_view(U"\x1b[<0;10")) decoder.feed(c, events);
  EXPECT_TRUE(decoder.pending());
  for (const char32_t c : std::u32string_view(U";5M")) decoder.feed(c, events);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(events, (Events{press(0, 5, 10)}));
}

}  // namespace
}  // namespace blotbook::terminal
