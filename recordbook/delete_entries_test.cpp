/*
 * Runs the delete operation from typed keys and checks its screens, its refusals and the bytes of
 * the year file. Deleting changes a record in place, so the tests compare the whole file before
 * and after. The last test carries a deleted entry on into editing and listing, each run opening
 * the working year anew.
 */
#include "recordbook/delete_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "recordbook/edit_entries.h"
#include "recordbook/screen_listing.h"
#include "recordbook/working_year.h"
#include "testing/scenario.h"

namespace blotbook::recordbook {
namespace {

TEST(DeleteEntries, SelectionAndConfirmationScreens) {
  testing::Scenario world;
  world.write_cases(3);
  world.machine.type("3\r");
  world.run_until_script_ends(delete_entries);
  EXPECT_TRUE(world.shows(3, 34, "Delete Entry"));
  EXPECT_TRUE(world.shows(4, 1, std::string(80, ' ')));
  // 34 blanks, 14 characters of header and 32 blanks cover the 80 columns, so nothing of the "Or
  // <M>" line may remain on row 5.
  EXPECT_TRUE(world.shows(5, 1, std::string(34, ' ') + "ENTRY NO.:  3 " + std::string(32, ' ')));
  EXPECT_TRUE(world.shows(6, 23, "Case #........... C-3"));
  EXPECT_TRUE(world.shows(19, 23, "Adjudication..... PENDING TRIAL"));
  EXPECT_TRUE(world.shows(21, 16, "Are you sure you want to delete Entry  3 ? (Y/N)"));
  EXPECT_EQ(world.session.current_entry, 3);

  testing::Scenario selecting;
  selecting.run_until_script_ends(delete_entries);
  EXPECT_TRUE(selecting.shows(4, 15, " Enter the number of the entry you want to delete... "));
  EXPECT_TRUE(selecting.shows(5, 16, "Or <M> to return to the Menu "));
  EXPECT_EQ(selecting.machine.cursor.column, 45);
}

TEST(DeleteEntries, ADeletedRecordDiffersInItsStatusByteOnly) {
  testing::Scenario world;
  world.write_cases(4);
  const std::string before = world.file_bytes();
  // Q is ignored at the Y/N question; Y and M act as single keys, with no Enter after them.
  world.machine.type("2\rqyM");
  run_in_working_year(world.session, delete_entries);
  std::string expected = before;
  // Entry 1 takes up bytes 0 to record_size - 1, so this is the first byte of entry 2, the one
  // that delete_confirmed sets to N.
  expected[records::record_size] = 'N';
  EXPECT_EQ(world.file_bytes(), expected);
  EXPECT_TRUE(world.shows(21, 20, "Entry  2 has been DELETED from your CASE"));
  EXPECT_TRUE(world.shows(22, 20, "RECORDS. Press <ENTER> to delete another"));
  EXPECT_TRUE(world.shows(23, 20, "entry or <M> to return to the Main Menu."));
  EXPECT_TRUE(world.shows(20, 1, std::string(70, ' ')));
  EXPECT_TRUE(world.year_free());
}

TEST(DeleteEntries, NoLeavesTheFileUntouchedAndEnterAsksForAnotherEntry) {
  testing::Scenario world;
  world.write_cases(2);
  const std::string before = world.file_bytes();
  world.machine.type("1\rn");
  world.run_until_script_ends(delete_entries);
  EXPECT_EQ(world.file_bytes(), before);
  EXPECT_TRUE(world.shows(21, 20, "Entry  1 has NOT been deleted from your CASE"));
  EXPECT_TRUE(world.shows(22, 20, "RECORDS. Press <ENTER> to delete a different"));

  EXPECT_TRUE(world.year_free()) << "the store closes as the operation unwinds";
  // The same refusal to delete again, now followed by Enter, which must lead back to the selection
  // screen.
  world.machine.type("1\rn\r");
  world.run_until_script_ends(delete_entries);
  EXPECT_TRUE(world.shows(3, 34, "Delete Entry"));
}

struct Refusal {
  std::string_view typed;
  int row;
  std::string_view message;
};

TEST(DeleteEntries, InvalidMissingAndAlreadyDeletedEntriesAreRefused) {
  // Enter alone is refused here, while in adjudication it steps to the next entry. With six cases
  // written, 7 is the first number past the end.
  const Refusal cases[] = {
      {"", 23, "You must enter a valid entry number."},
      {"-4", 23, "You must enter a valid entry number."},
      {"7", 21, "Entry   7   not found"},
      {"2", 21, "Entry  2  Was Deleted At An Earlier Date ...."},
  };
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.typed);
    testing::Scenario world;
    world.write_cases(6, {2});
    const std::string before = world.file_bytes();
    // After each refusal the selection asks again, so M is still needed to leave.
    world.machine.type(refusal.typed).type("\rm\r");
    run_in_working_year(world.session, delete_entries);
    EXPECT_TRUE(world.machine.paused_showing(refusal.row, 16, refusal.message));
    EXPECT_EQ(world.file_bytes(), before);
    // A refused number must not become the current entry, which stays at its starting 0.
    EXPECT_EQ(world.session.current_entry, 0);
  }
}

TEST(DeleteEntries, ADeletedCaseIsRefusedByTheOtherOperations) {
  testing::Scenario world;
  world.write_cases(3);
  world.machine.type("2\ryM");
  run_in_working_year(world.session, delete_entries);
  world.machine.type("2\rM\r");
  run_in_working_year(world.session, edit_entries);
  // Each operation words its refusal differently: editing reports the deleted entry as not found,
  // the listing names it as deleted.
  EXPECT_TRUE(world.machine.paused_showing(23, 11, "Entry 2 not found."));
  world.machine.type("2\rM\r");
  run_in_working_year(world.session, screen_listing);
  EXPECT_TRUE(world.machine.paused_showing(18, 27, "ENTRY  2  HAS BEEN DELETED"));
  EXPECT_EQ(world.record_bytes(2)[0], 'N');
}

}  // namespace
}  // namespace blotbook::recordbook
