/*
 * Tests FileBeside on an in-memory disk, once with a temporary name the disk picks and once with a
 * name the caller gives. Each test writes and places the file in an inner scope, then looks at the
 * disk after the destructor has run. What is left must be one name, no open handle and, on
 * success, the two syncs in order.
 */
#include "machine/file_beside.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/memory_disk.h"

namespace blotbook::machine {
namespace {

using Placing = FileBeside::Placing;

TEST(FileBeside, TakesItsNameSyncedAndWholeOrLeavesNothingOfItself) {
  const struct {
    Placing placing;
    std::optional<std::string> old;
    DiskError error;
    std::string left;
  } cases[] = {
      {Placing::replace, std::nullopt, DiskError::none, "new"},
      {Placing::replace, "old", DiskError::none, "new"},
      {Placing::never_replace, std::nullopt, DiskError::none, "new"},
      {Placing::never_replace, "old", DiskError::exists, "old"},
  };
  // Each case gets a fresh disk, so names and recorded syncs do not carry over from the one
  // before.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.old.value_or("no old file"));
    testing::MemoryDisk disk;
    disk.add_directory("/CASES");
    if (test.old) disk.add_file("/CASES/A.CSV", *test.old);
    {
      FileBeside file(disk, "/CASES/A.CSV");
      ASSERT_EQ(file.error(), DiskError::none);
      ASSERT_EQ(disk.append(file.handle(), "new"), DiskError::none);
      EXPECT_EQ(file.put_in_place(test.placing), test.error);
    }
    EXPECT_EQ(disk.file("/CASES/A.CSV"), test.left);
    EXPECT_EQ(disk.names("/CASES"), std::vector<std::string>{"A.CSV"});
    EXPECT_EQ(disk.open_handles(), 0);
    // A refused rename returns before the directory is synced, so the full pair of syncs is
    // expected only on success.
    if (test.error == DiskError::none) {
      EXPECT_EQ(disk.syncs,
                (std::vector<std::string>{"sync /CASES/.A.CSV.1", "sync directory /CASES"}));
    }
  }
}

TEST(FileBeside, UnderANameOfItsOwnTakesTheUsersLeftoverAndPutsItselfInPlaceTheSameWay) {
  testing::MemoryDisk disk;
  disk.add_directory("/CASES");
  disk.add_file("/CASES/A.DEF", "old");
  // Were this leftover not cleared first, "new" would be appended to it or the open would fail.
  disk.add_file("/CASES/A.DEF.new", "left over");
  {
    FileBeside file(disk, "/CASES/A.DEF", "/CASES/A.DEF.new");
    ASSERT_EQ(file.error(), DiskError::none);
    ASSERT_EQ(disk.append(file.handle(), "new"), DiskError::none);
    EXPECT_EQ(file.put_in_place(Placing::replace), DiskError::none);
  }
  EXPECT_EQ(disk.file("/CASES/A.DEF"), "new");
  EXPECT_EQ(disk.names("/CASES"), std::vector<std::string>{"A.DEF"});
  EXPECT_EQ(disk.open_handles(), 0);
  EXPECT_EQ(disk.syncs,
            (std::vector<std::string>{"sync /CASES/A.DEF.new", "sync directory /CASES"}));
}

}  // namespace
}  // namespace blotbook::machine
