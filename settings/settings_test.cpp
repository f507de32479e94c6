/*
 * Checks how the six settings items are read, first from text in memory and then from a file in a
 * temporary directory. Tables of cases run through parse_settings and compare either the whole
 * result or the exact error message. The file tests add what read_settings contributes: finding
 * the file, and saying which file was meant when there is none.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/errors.h"
#include "testing/case_table.h"
#include "testing/files_on_host.h"
#include "testing/temporary_directory.h"

namespace blotbook::settings {
namespace {

// One row of the table: a name for the case, the file's text and what it should parse to.
struct SettingsCase {
  const char* what;
  std::string text;
  Settings expected;
};

// Takes the items in file order, so the owner's second part comes before the first.
Settings settings(int colour_flag, std::string reserved, std::string second, std::string first,
                  std::string data_path, std::string date) {
  return {colour_flag, reserved, second, first, data_path, date};
}

// Compares field by field so that a failure names the one that differs; a field added to Settings
// needs a line here, or a mistake in it goes unseen.
void expect_same(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(actual.colour_flag, expected.colour_flag);
  EXPECT_EQ(actual.reserved, expected.reserved);
  EXPECT_EQ(actual.owner_second_part, expected.owner_second_part);
  EXPECT_EQ(actual.owner_first_part, expected.owner_first_part);
  EXPECT_EQ(actual.data_path, expected.data_path);
  EXPECT_EQ(actual.installation_date, expected.installation_date);
}

TEST(ParseSettings, ReadsSixItemsByTheItemRules) {
  // An empty line counts as an item, which is how the data path can be empty. The colour flag
  // rounds to the even neighbour, 0.5 to 0 and 1.5 to 2, and stops at the 16-bit limit, 99999
  // becoming 32767. A seventh item is ignored because parse_settings asks for six.
  const SettingsCase cases[] = {
      {"six lines", "1\n0\nSMITH\nJOHN\nC:\\CASES\\\n03-15-1991\n",
       settings(1, "0", "SMITH", "JOHN", "C:\\CASES\\", "03-15-1991")},
      {"CR LF lines", "1\r\n0\r\nSMITH\r\nJOHN\r\nC:\\CASES\\\r\n03-15-1991\r\n",
       settings(1, "0", "SMITH", "JOHN", "C:\\CASES\\", "03-15-1991")},
      {"comma splits a line", "0\n0\nSMITH, JOHN\nC:\\\n03-15-1991",
       settings(0, "0", "SMITH", "JOHN", "C:\\", "03-15-1991")},
      {"quotes keep the comma", "7\n0\n\"SMITH, JOHN\"\nJR\n\n1-1-90\n",
       settings(7, "0", "SMITH, JOHN", "JR", "", "1-1-90")},
      {"blanks around items", "  -1  \n\t0\n  SMITH   \n JOHN\n\n 03-15-1991  \n",
       settings(-1, "0", "SMITH", "JOHN", "", "03-15-1991")},
      {"empty data path line", "1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n",
       settings(1, "0", "SMITH", "JOHN", "", "03-15-1991")},
      {"colour flag rounded half to even", "0.5\n0\nA\nB\n\nD\n",
       settings(0, "0", "A", "B", "", "D")},
      {"colour flag 1.5 is 2", "1.5\n0\nA\nB\n\nD\n", settings(2, "0", "A", "B", "", "D")},
      {"colour flag not a number is 0", "COLOUR\n0\nA\nB\n\nD\n",
       settings(0, "0", "A", "B", "", "D")},
      {"colour flag beyond 16 bits stays non-zero", "99999\n0\nA\nB\n\nD\n",
       settings(32767, "0", "A", "B", "", "D")},
      {"more than six items", "1\n0\nA\nB\nC\\\nD\nEXTRA\n",
       settings(1, "0", "A", "B", "C\\", "D")},
  };
  testing::for_each_case(cases, [&](const SettingsCase& test) {
    expect_same(parse_settings(test.text), test.expected);
  });
}

TEST(ParseSettings, FewerThanSixItemsIsInputPastEndOfFile) {
  // The third text stops after five items: the line end behind the fifth does not begin an empty
  // sixth. Nor do the trailing blanks in the last text.
  for (const char* text : {"", "1\n", "1\n0\nSMITH\nJOHN\nC:\\\n", "1,0,SMITH,JOHN,C:\\  \t"}) {
    SCOPED_TRACE(text);
    try {
      parse_settings(text);
      // Reached only when nothing was thrown. It does not end the test, so the remaining texts are
      // still tried.
      ADD_FAILURE() << "no error";
    } catch (const machine::FatalError& error) {
      EXPECT_STREQ(error.what(), machine::input_past_end);
    }
  }
}

TEST(ParseSettings, ItemWithAControlCharacterIsRefusedByName) {
  using namespace std::string_literals;
  // The s suffix keeps the text after a NUL, where a plain literal turned into a string would
  // stop. The text with \x7f is split in two because a hex escape takes in every hex digit that
  // follows, and 1991 would become part of it. The colour flag is refused before it is read as a
  // number, and quotes do not excuse the tab in the owner's name.
  const std::pair<std::string, const char*> cases[] = {
      {"1\n0\nSMITH\nJOHN\nDATA\0JUNK\n03-15-1991\n"s,
       "BLOTBOOK.DEF item 5 (data path) holds a control character"},
      {"1\r\n0\r\nSMITH\r\nJOHN\r\nC:\\CASES\\\x1b\r\n03-15-1991\r\n"s,
       "BLOTBOOK.DEF item 5 (data path) holds a control character"},
      {"1\0\n0\nSMITH\nJOHN\n\n03-15-1991\n"s,
       "BLOTBOOK.DEF item 1 (colour flag) holds a control character"},
      {"1\n0\n\"SMITH\tJR\"\nJOHN\n\n03-15-1991\n"s,
       "BLOTBOOK.DEF item 3 (owner name, second part) holds a control character"},
      {"1\n0\nSMITH\nJOHN\n\n03-15\x7f"
       "1991\n"s,
       "BLOTBOOK.DEF item 6 (installation date) holds a control character"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    try {
      parse_settings(text);
      ADD_FAILURE() << "no error";
    } catch (const machine::FatalError& error) {
      // The message carries both the item's number and its name, so this also holds the order of
      // the name table to the order of reading.
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(ReadSettings, ReadsBlotbookDefFromTheCurrentDirectoryWhateverItsCase) {
  blotbook::testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  // Written in lower case, while read_settings asks for the name in capitals.
  directory.write("blotbook.def", "1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n");
  expect_same(read_settings(files), settings(1, "0", "SMITH", "JOHN", "", "03-15-1991"));
}

TEST(ReadSettings, MissingFileIsFileNotFoundConcerningTheFileWhereItWasLookedFor) {
  blotbook::testing::TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  // A complete settings file under another name, so the test fails if the reader settles for
  // whatever it finds.
  directory.write("OTHER.DEF", "1\n0\nA\nB\n\nD\n");
  try {
    read_settings(files);
    ADD_FAILURE() << "no error";
  } catch (const machine::FatalError& error) {
    EXPECT_STREQ(error.what(), machine::file_not_found);
    // The path comes from this run's temporary directory, so the expected text is put together
    // here.
    EXPECT_EQ(error.concerning(),
              "BLOTBOOK.DEF in " + directory.path().string() + " (blotbook --setup writes one)");
  }
}

}  // namespace
}  // namespace blotbook::settings
