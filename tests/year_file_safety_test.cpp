#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "converter/blotxfer_program.h"
#include "machine/errors.h"
#include "recordbook/blotbook_program.h"
#include "records/yearly_data_file.h"
#include "testing/memory_disk.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using testing::MemoryDisk;

// The keys that fill in one case, with the name as the only part that varies; the nine closing
// returns pass over the answers left empty.
std::string case_answers(std::string_view name) {
  return "\r" + std::string(name) + "\r\rm\r1\r" + std::string(9, '\r');
}

// The index of the first journal entry holding the text, or the journal's size.
std::size_t first_entry_with(const std::vector<std::string>& journal, std::string_view text) {
  // A text that is missing gives the size, which is greater than every real index. A test of "a
  // before b" therefore fails by itself when a is missing, but b has to be checked for presence
  // first.
  return static_cast<std::size_t>(
      std::find_if(journal.begin(), journal.end(),
                   [&](const std::string& entry) { return entry.find(text) != entry.npos; }) -
      journal.begin());
}

// A scripted machine that, the first time its screen shows a text at a place while it
// waits, runs another program meanwhile: two programs at once in one test.
class MachineSharedWithAnother : public testing::ScriptedMachine {
 public:
  using ScriptedMachine::ScriptedMachine;
  // The hook is looked at before the base class handles the wait, so the other program runs while
  // this one is stopped in the middle of its work with its files as they are.
  void idle(std::optional<std::chrono::milliseconds> timeout) override {
    if (meanwhile && text(row, column, static_cast<int>(shown.size())) == shown) {
      // The exchange empties the hook before calling it, so it runs once only, and a test can tell
      // from an empty hook that the moment was reached.
      std::exchange(meanwhile, nullptr)();
    }
    ScriptedMachine::idle(timeout);
  }

  // Row and column count from 1, and the text must match over its full length from that cell.
  int row = 1, column = 1;
  std::string shown;
  std::function<void()> meanwhile;
};

TEST(DurabilityOrder, ARecordIsSyncedBeforeItsClosingLineIsDrawn) {
  MemoryDisk disk;
  testing::WorkingOn<> machine(disk);
  std::vector<std::string> journal;
  machine.journal = &journal;
  disk.journal = &journal;
  type_paced(machine, "CA1991\ry" + case_answers("first") + "M");
  EXPECT_THROW(recordbook::run_blotbook(machine, ""), testing::ScriptExhausted);

  const std::size_t sync = first_entry_with(journal, "sync /work/ARREST91.DAT");
  const std::size_t closing = first_entry_with(journal, "Press <ENTER> to add another entry");
  ASSERT_LT(closing, journal.size()) << machine.screen_dump();
  EXPECT_LT(sync, closing) << "the closing line was drawn before the record reached the disk";
  EXPECT_LT(first_entry_with(journal, "sync directory /work"), sync);
  EXPECT_LT(first_entry_with(journal, "FIRST"), sync) << "the case was typed first";
}

TEST(TwoWriters, TheSecondBlotbookIsToldTheYearIsInUseAndWritesNothing) {
  MemoryDisk disk;
  testing::WorkingOn<MachineSharedWithAnother> first(disk);
  type_paced(first, "CA1991\ry" + case_answers("first") + "M");

  testing::WorkingOn<> second(disk);
  std::vector<std::string> frames;
  second.journal = &frames;
  type_paced(second, "CA1991\ryCA");
  std::string file_after_second;
  first.row = 3;
  first.column = 6;
  first.shown = "RECORD #  1";
  first.meanwhile = [&] {
    EXPECT_THROW(recordbook::run_blotbook(second, ""), testing::ScriptExhausted);
    file_after_second = disk.file("/work/ARREST91.DAT").value_or("missing");
  };
  EXPECT_THROW(recordbook::run_blotbook(first, ""), testing::ScriptExhausted);

  ASSERT_FALSE(first.meanwhile) << "the first program never reached its add screen";
  EXPECT_EQ(file_after_second, "");
  const std::size_t refusal =
      first_entry_with(frames, std::string(12, ' ') + std::string(records::year_in_use));
  ASSERT_LT(refusal, frames.size());
  EXPECT_NE(
      frames[refusal].find("\n12|" + std::string(12, ' ') + std::string(records::year_in_use)),
      std::string::npos);
  EXPECT_NE(
      std::find(second.tones.begin(), second.tones.end(), testing::ScriptedMachine::Tone{400, 10}),
      second.tones.end());
  // Back at the menu, the year kept: the next operation tries the file again at once.
  EXPECT_EQ(second.row_text(11).find("Enter The YEAR"), std::string::npos) << second.screen_dump();

  const std::string file = *disk.file("/work/ARREST91.DAT");
  ASSERT_EQ(file.size(), records::record_size);
  EXPECT_EQ(file.substr(20, 5), "FIRST");
}

TEST(TwoWriters, BlotxferAsksForAnotherYearWhileBlotbookHasTheOldOne) {
  MemoryDisk disk;
  const std::string old = old_case('Y', "1", "smith john");
  disk.add_file("/work/ARREST92.DAT", old);
  disk.add_file("/work/ARREST93.DAT", old);
  testing::WorkingOn<MachineSharedWithAnother> blotbook(disk);
  type_paced(blotbook, "CA1992\ry");

  testing::WorkingOn<> blotxfer(disk);
  std::vector<std::string> frames;
  blotxfer.journal = &frames;
  type_paced(blotxfer, "\r\rC:\\\r\r1992\r1993\rC:\\\r\rN\rY2\r");
  blotbook.row = 3;
  blotbook.column = 6;
  blotbook.shown = "RECORD #  1";  // the old file holds less than one new record
  blotbook.meanwhile = [&] { EXPECT_EQ(converter::run_blotxfer(blotxfer), 0); };
  EXPECT_THROW(recordbook::run_blotbook(blotbook, ""), testing::ScriptExhausted);

  ASSERT_FALSE(blotbook.meanwhile);
  const std::size_t refusal = first_entry_with(frames, "\n14|" + std::string(records::year_in_use));
  ASSERT_LT(refusal, frames.size());
  EXPECT_NE(frames[refusal].find("ENTER THE YEAR YOU WISH TO CONVERT ? 1992"), std::string::npos);
  EXPECT_EQ(disk.file("/work/ARREST92.DAT"), old);
  EXPECT_FALSE(disk.file("/work/ARREST92.OLD"));
  EXPECT_EQ(disk.file("/work/ARREST93.OLD"), old);  // the year asked for instead
}

TEST(FilesThatCannotBeWritten, PermissionDeniedStopsWithTheHostPathBelow) {
  MemoryDisk disk;
  testing::WorkingOn<> machine(disk);
  disk.fail_every(MemoryDisk::Operation::write, MemoryDisk::Fault::permission_denied);
  type_paced(machine, "CA1991\ry" + case_answers("first"));
  try {
    recordbook::run_blotbook(machine, "");
    ADD_FAILURE() << "no fatal error";
  } catch (const machine::FatalError& error) {
    EXPECT_STREQ(error.what(), machine::permission_denied);
  }
  std::string dump = machine.screen_dump();
  EXPECT_NE(dump.find("|Permission denied"), std::string::npos) << dump;
  const std::size_t message_row = dump.find("|Permission denied");
  EXPECT_EQ(dump.substr(dump.find('\n', message_row) + 4, 18), "/work/ARREST91.DAT") << dump;
  EXPECT_EQ(disk.file("/work/ARREST91.DAT"), "");
}

}  // namespace
}  // namespace blotbook::testing
