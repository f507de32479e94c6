#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "records/uri_password.h"
#include "testing/case_table.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

TEST(StartUpScenario, RunsFromTheTitlesToTheMenuBackground) {
  Scenario scenario;
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  using Tone = testing::ScriptedMachine::Tone;
  // More tones may follow, but the first two are fixed; ASSERT stops the test before a missing one
  // is indexed.
  ASSERT_GE(scenario.machine.tones.size(), 2U);
  EXPECT_EQ(scenario.machine.tones[0], (Tone{350, 11}));
  EXPECT_EQ(scenario.machine.tones[1], (Tone{300, 10}));
  EXPECT_EQ(scenario.machine.text(21, 35, 12), "VERSION  5.0");
  EXPECT_EQ(scenario.machine.text(24, 17, 45), "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER");
  EXPECT_EQ(scenario.machine.attribute(21, 35), 0x16);
}

TEST(StartUpScenario, SettingsErrorsStopWithTheirMessageBeforeAnyTitle) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    // nullopt means that no file is written at all. The text with a NUL needs its s suffix,
    // because a plain literal would end at DATA.
    std::optional<std::string> settings;
    std::string message;
  } cases[] = {
      {"missing file", std::nullopt, "File not found"},
      {"five items", "1\r\n0\r\nA\r\nB\r\nC:\\\r\n", "Input past end of file"},
      {"NUL in the data path", "1\r\n0\r\nA\r\nB\r\nDATA\0JUNK\r\nD\r\n"s,
       "BLOTBOOK.DEF item 5 (data path) holds a control character"},
  };
  for_each_case(cases, [&](const auto& test) {
    Scenario scenario;
    // The default file must go first, or the missing-file case would start normally.
    std::filesystem::remove(scenario.directory.path() / "BLOTBOOK.DEF");
    if (test.settings) scenario.directory.write("BLOTBOOK.DEF", *test.settings);
    EXPECT_EQ(scenario.run(), Ending::fatal_error);
    EXPECT_NE(scenario.exit_status, 0);
    EXPECT_NE(scenario.machine.screen_dump().find(test.message), std::string::npos)
        << scenario.machine.screen_dump();
    // The tones belong to the start-up, so silence shows that the settings are checked before it.
    EXPECT_TRUE(scenario.machine.tones.empty());
    EXPECT_EQ(scenario.fatal_concerning, "BLOTBOOK.DEF in " + scenario.directory.path().string() +
                                             " (blotbook --setup writes one)");
  });
}

// A password in the database's URI is refused as the settings are read, not at the first
// year: the database is never asked, and the password never shown.
TEST(StartUpScenario, ADataPathUriWithAPasswordStopsBeforeAnyTitle) {
  for (const std::string uri : {"postgresql://officer1:secret_word@db.example.org/cases",
                                "postgres://db.example.org/cases?password=secret_word"}) {
    SCOPED_TRACE(uri);
    Scenario scenario;
    bool asked = false;
    scenario.keep_years_in(uri, [&](std::string_view) {
      asked = true;
      return std::unique_ptr<records::YearStore>();
    });
    EXPECT_EQ(scenario.run(), Ending::fatal_error);
    EXPECT_NE(scenario.machine.screen_dump().find("Permission denied"), std::string::npos)
        << scenario.machine.screen_dump();
    EXPECT_EQ(scenario.fatal_concerning, records::data_path_password_refused);
    EXPECT_TRUE(scenario.machine.tones.empty());
    EXPECT_FALSE(asked);
    EXPECT_EQ(scenario.machine.screen_dump().find("secret_word"), std::string::npos);
  }
}

}  // namespace
}  // namespace blotbook::testing
