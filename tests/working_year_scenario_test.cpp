#include <gtest/gtest.h>

#include <string>

#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using Tone = testing::ScriptedMachine::Tone;

struct YearCase {
  std::string_view typed;
  bool accepted;
  std::string_view file;
};

// Change Working Year from the menu, then one answer: an accepted year opens its file and
// is back at the menu; a refused one sounds the error tone and asks again.
TEST(WorkingYearScenario, YearsFrom1980To2079AreAcceptedAndTheYearsAroundThemRefused) {
  const YearCase cases[] = {
      {"1979", false, "ARREST79.DAT"}, {"1980", true, "ARREST80.DAT"},
      {"2026", true, "ARREST26.DAT"},  {"2079", true, "ARREST79.DAT"},
      {"2080", false, "ARREST80.DAT"},
  };
  for (const YearCase& year : cases) {
    SCOPED_TRACE(year.typed);
    Scenario scenario;
    scenario.machine.type("UC").type(year.typed).type(year.accepted ? "\ry" : "\r");
    EXPECT_EQ(scenario.run(), Ending::script_exhausted);
    const auto& machine = scenario.machine;
    EXPECT_EQ(scenario.directory.exists(year.file), year.accepted) << machine.screen_dump();
    const bool error_tone = !machine.tones.empty() && machine.tones.back() == Tone{400, 10};
    EXPECT_EQ(error_tone, !year.accepted);
    if (year.accepted) {
      EXPECT_EQ(machine.text(24, 17, 45), "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER");
    } else {
      EXPECT_EQ(machine.text(11, 22, 32), "Enter The YEAR You Wish <####>: ");
    }
  }
}

}  // namespace
}  // namespace blotbook::testing
