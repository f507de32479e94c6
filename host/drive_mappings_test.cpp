/*
 * Sets one drive variable to a path and another to an empty text, then checks that only the first
 * gets an entry in the map.
 */
#include "host/drive_mappings.h"

#include <gtest/gtest.h>

#include "testing/environment_setting.h"

namespace blotbook::host {
namespace {

TEST(DriveMappings, DrivesComeFromBlotbookDriveVariables) {
  const testing::EnvironmentSetting q_drive("BLOTBOOK_DRIVE_Q", "/tmp/q-drive");
  const testing::EnvironmentSetting r_drive("BLOTBOOK_DRIVE_R", "");
  const auto drives = drives_from_environment();
  ASSERT_EQ(drives.count('Q'), 1U);
  EXPECT_EQ(drives.at('Q'), std::filesystem::path("/tmp/q-drive"));
  EXPECT_EQ(drives.count('R'), 0U);
}

}  // namespace
}  // namespace blotbook::host
