/*
 * Takes a year file in the old format through the converter and then checks the result twice:
 * directly through YearlyDataFile, and on the screen of a scripted BLOTBOOK run. Both programs
 * work on the scenario's one directory, so the second reads what the first left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converter/blotxfer_program.h"
#include "host/host_disk.h"
#include "records/yearly_data_file.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using records::CaseRecord;
using records::Field;

// The converter turns the scenario's old ARREST91.DAT into the current format in place.
void convert_in_place(Scenario<>& scenario) {
  const std::filesystem::path& directory = scenario.directory.path();
  testing::ScriptedMachine machine(host::host_disk(), directory, {{'C', directory}});
  machine.type("\r\rC:\\\r\r1991\rC:\\\r\rN\rY2\r");
  ASSERT_EQ(converter::run_blotxfer(machine), 0) << machine.screen_dump();
}

TEST(ConvertedFile, OpensInBlotbookWithEveryCase) {
  Scenario scenario;
  // The second case carries N where the others carry Y, and is the one expected to read back as
  // deleted.
  scenario.directory.write("ARREST91.DAT", old_case('Y', "1", "smith john") +
                                               old_case('N', "2", "doe jane") +
                                               old_case('Y', "3", "roe richard"));
  convert_in_place(scenario);
  ASSERT_TRUE(scenario.directory.exists("ARREST91.OLD"));

  {
    const records::YearlyDataFile file(scenario.machine.files, "ARREST91.DAT");
    ASSERT_EQ(file.record_count(), 3);
    records::CaseRecord record;
    file.read(1, record);
    EXPECT_FALSE(record.deleted());
    // Fields come back padded to their full width. The case number keeps its lower case, whereas
    // the name is expected in capitals.
    EXPECT_EQ(record.field(records::Field::case_number), pad("cr-88-1", 15));
    EXPECT_EQ(record.field(records::Field::name), pad("SMITH JOHN", 30));
    EXPECT_EQ(record.field(records::Field::city), pad("DALLAS", 40));
    EXPECT_EQ(record.field(records::Field::zip), "*****-****");
    file.read(2, record);
    EXPECT_TRUE(record.deleted());
    file.read(3, record);
    EXPECT_FALSE(record.deleted());
    EXPECT_EQ(record.field(records::Field::name), pad("ROE RICHARD", 30));
  }  // closed, so the year is not in use when BLOTBOOK opens it

  scenario.machine.type("LS").type("1991\ry").type("3\r");
  // Running out of keys is the expected ending: the run stops with entry 3 still displayed for the
  // checks below.
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const auto& machine = scenario.machine;
  // The deleted entry 2 keeps its place, so Roe is still number 3.
  EXPECT_EQ(machine.text(4, 34, 16), "Entry Number  3 ") << machine.screen_dump();
  EXPECT_EQ(machine.text(6, 23, 25), "Case #........... cr-88-3");
  EXPECT_EQ(machine.text(7, 23, 29), "Name............. ROE RICHARD");
  EXPECT_EQ(machine.text(10, 23, 20), "Race............. **");
  EXPECT_EQ(machine.text(14, 23, 28), "ZIP.............. *****-****");
  EXPECT_EQ(machine.text(19, 23, 25), "Adjudication..... PENDING");
}

}  // namespace
}  // namespace blotbook::testing
