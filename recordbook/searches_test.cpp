/*
 * Drives the searches with scripted keystrokes over small sets of records and checks the screens,
 * cursor, tones and current entry they leave. Each test writes its cases into a Scenario, queues
 * the keys and then runs one operation. The run is expected to be true when the operation returns
 * by itself and false when it still waits after the last key, which lets a test stop on a chosen
 * screen. cases_with builds records, and hits reads back which entries were shown.
 */
#include "recordbook/searches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/case_table.h"
#include "testing/scenario.h"
#include "testing/year_watching_machine.h"

namespace blotbook::recordbook {
namespace {

using Tone = testing::ScriptedMachine::Tone;

// The entry number of every case the search showed, in order, read from the screens it
// waited on at a case.
std::vector<int> hits(const testing::RecordingMachine& machine) {
  std::vector<int> entries;
  for (const auto& moment : machine.shown) {
    // Row 22 also carries the closing prompt, so the cursor's row alone does not prove that a case
    // is shown.
    if (moment.cursor.row != 22) continue;
    if (testing::row(moment.screen, 22).find("FOR THE NEXT LISTING") == std::string::npos) continue;
    // Column 47 is the blank before the number; stoi skips it and stops at the blank after the
    // digits, so "Entry Number  2  " from column 34 gives 2.
    const int entry = std::stoi(testing::text_at(moment.screen, 4, 47, 7));
    // Equal neighbours count once, so several recorded moments at one case give one entry. Two
    // searches that end and begin at the same entry would merge too.
    if (entries.empty() || entries.back() != entry) entries.push_back(entry);
  }
  return entries;
}

// Cases whose searched field holds the given values; a value starting with "-" is a
// deleted case.
std::vector<records::CaseRecord> cases_with(records::Field field,
                                            const std::vector<std::string>& values) {
  std::vector<records::CaseRecord> cases;
  for (const std::string& value : values) {
    records::CaseRecord record = testing::filled_case(static_cast<int>(cases.size()) + 1);
    const bool is_deleted = value.starts_with('-');
    // Just the first dash is the mark: "-CR-91-78" is stored as CR-91-78 and then deleted.
    record.set_field(field, is_deleted ? value.substr(1) : value);
    cases.push_back(is_deleted ? testing::deleted(record) : record);
  }
  return cases;
}

struct SearchCase {
  const char* what;
  const SearchKind* kind;
  std::vector<std::string> values;
  std::string typed;
  std::vector<int> hits;
};

// Each row goes through run_search with its own kind and checks the prefix rule on the stored
// bytes: the typed text is upper-cased, the field is not, and blanks count.
TEST(SearchTest, ShowsEveryCaseWhoseFieldBeginsWithTheTextInRecordOrder) {
  const std::string name_30(30, 'X');
  const std::string number_15 = "ABCDEFGHIJKLMNO";
  // "SMITH " finds entries 1 and 4: SMITH JOHN has a blank in sixth place, and the short name
  // SMITH is filled out with blanks in the record, while SMITHERS has an E there. Byte 8E followed
  // by berg finds 8E BERG but not 84 BERG, as those two bytes are not folded together. The
  // literals are split because B and E are hex digits and would be taken into the escape.
  const SearchCase cases[] = {
      {"prefix, typed in lower case, deleted case included",
       &search_by_case_number_kind,
       {"CR-91-77", "-CR-91-78", "XCR-91", "CR-90-1", "CR-91"},
       "cr-91",
       {1, 2, 5}},
      {"name prefix",
       &search_by_defendant_kind,
       {"SMITH JOHN", "SMITHERS ANN", "JOHN SMITH", "SMITH"},
       "smith",
       {1, 2, 4}},
      {"trailing blank counts",
       &search_by_defendant_kind,
       {"SMITH JOHN", "SMITHERS ANN", "JOHN SMITH", "SMITH"},
       "SMITH ",
       {1, 4}},
      {"leading blank counts",
       &search_by_defendant_kind,
       {"SMITH JOHN", "SMITHERS ANN", "JOHN SMITH", "SMITH"},
       " SMITH",
       {}},
      {"whole case number", &search_by_case_number_kind, {number_15}, number_15, {1}},
      {"case number one too long", &search_by_case_number_kind, {number_15}, number_15 + "P", {}},
      {"whole name", &search_by_defendant_kind, {name_30}, name_30, {1}},
      {"name one too long", &search_by_defendant_kind, {name_30}, name_30 + "X", {}},
      {"whole date", &search_by_date_of_arrest_kind, {"03.15.91"}, "03.15.91", {1}},
      {"date one too long", &search_by_date_of_arrest_kind, {"03.15.91"}, "03.15.911", {}},
      {"empty name matches all", &search_by_defendant_kind, {"A", "-B", "C"}, "", {1, 2, 3}},
      {"empty date matches all", &search_by_date_of_arrest_kind, {"-1", "2"}, "", {1, 2}},
      {"code page 437 letters stay as they are",
       &search_by_defendant_kind,
       {"\x8E"
        "BERG",
        "\x84"
        "BERG"},
       "\x8E"
       "berg",
       {1}},
      {"no records", &search_by_defendant_kind, {}, "SMITH", {}},
  };
  testing::for_each_case(cases, [&](const SearchCase& c) {
    testing::Scenario run;
    run.write_cases(cases_with(c.kind->field, c.values));
    run.machine.type(c.typed + "\r");
    // One Enter for each expected hit, then M at the closing prompt. With a hit too many the M is
    // used up as an answer at a case, and with one too few an Enter starts a new search; both
    // leave the run waiting and fail the check below.
    for (std::size_t i = 0; i < c.hits.size(); ++i) run.machine.type("\r");
    run.machine.type("M");
    EXPECT_TRUE(run.run([&](Session& session) { run_search(session, *c.kind); }));
    EXPECT_EQ(hits(run.machine), c.hits);
    EXPECT_EQ(run.session.current_entry, c.hits.empty() ? 0 : c.hits.back());
    const std::vector<Tone> tones =
        c.hits.empty() ? std::vector<Tone>{{400, 10}} : std::vector<Tone>{};
    EXPECT_EQ(run.machine.tones, tones);
  });
}

// What the hit screen and the end of the scan should show for one public search function. The
// texts are written out here, not taken from the SearchKind objects, so a change there is noticed.
struct HitLayout {
  void (*operation)(Session&);
  records::Field field;
  int title_column;
  std::string title;
  int next_hit_column;
  std::string next_hit;
  int continue_column;
  int last_hit_column;
  std::string last_hit;
  int closing_column;
  std::string closing;
};

// Each search is run twice on the same records: once with the keys ending at the hit, once with
// one more Enter so that it ends at the closing prompt.
TEST(SearchTest, HitScreenThenLastHitLineUnderTheLastCaseThenClosingPrompt) {
  const HitLayout layouts[] = {
      {search_by_case_number, records::Field::case_number, 29, "SEARCHING BY CASE NUMBER", 8,
       "PRESS <ENTER> FOR THE NEXT LISTING UNDER CASE #: CR", 74, 16,
       "THIS IS THE LAST LISTING UNDER CASE #: CR", 2,
       "PRESS <ENTER> TO SEARCH FOR ANOTHER ENTRY OR <M> TO RETURN TO THE MAIN MENU."},
      {search_by_defendant, records::Field::name, 29, "SEARCHING BY DEFENDANT'S NAME", 1,
       "PRESS <ENTER> FOR THE NEXT LISTING UNDER THE NAME: CR", 79, 16,
       "THIS IS THE LAST LISTING UNDER THE NAME: CR", 1,
       "PRESS <ENTER> TO SEARCH FOR ANOTHER DEFENDANT OR <M> TO RETURN TO THE MAIN MENU."},
      {search_by_date_of_arrest, records::Field::date_of_arrest, 28, "SEARCHING BY DATE OF ARREST",
       10, "PRESS <ENTER> FOR THE NEXT LISTING OF ARREST DATE: CR", 69, 14,
       "THIS IS THE LAST LISTING UNDER ARREST DATE: CR", 2,
       "PRESS <ENTER> TO SEARCH FOR ANOTHER ENTRY OR <M> TO RETURN TO THE MAIN MENU."},
  };
  for (const HitLayout& layout : layouts) {
    SCOPED_TRACE(layout.title);
    testing::Scenario at_hit;
    // The match is the second record, so the entry number shown has to be the record's place and
    // not a count of hits.
    at_hit.write_cases(cases_with(layout.field, {"NO", "CRASH"}));
    at_hit.machine.type("cr\r");
    EXPECT_FALSE(at_hit.run(layout.operation));
    const testing::ScriptedMachine& hit = at_hit.machine;
    EXPECT_EQ(hit.text(3, layout.title_column, 30),
              layout.title + std::string(30 - layout.title.size(), ' '));
    EXPECT_EQ(hit.text(4, 34, 17), "Entry Number  2  ") << hit.screen_dump();
    EXPECT_EQ(hit.text(6, 23, 18), "Case #........... ");
    EXPECT_EQ(hit.text(22, layout.next_hit_column, static_cast<int>(layout.next_hit.size())),
              layout.next_hit);
    EXPECT_EQ(hit.cursor.row, 22);
    // The cursor jumps from the text to its fixed column: for case numbers CR ends at column 58
    // and the answer starts at 74.
    EXPECT_EQ(hit.cursor.column, layout.continue_column);

    testing::Scenario<testing::YearWatchingMachine> at_end;
    at_end.write_cases(cases_with(layout.field, {"NO", "CRASH"}));
    at_end.machine.type("cr\r\r");
    EXPECT_FALSE(at_end.run(layout.operation));
    const testing::ScriptedMachine& end = at_end.machine;
    EXPECT_EQ(end.text(21, layout.last_hit_column, static_cast<int>(layout.last_hit.size())),
              layout.last_hit)
        << end.screen_dump();
    EXPECT_EQ(end.text(22, layout.closing_column, static_cast<int>(layout.closing.size())),
              layout.closing);
    // The end report does not clear the screen, so the last case is still there above it.
    EXPECT_EQ(end.text(4, 34, 17), "Entry Number  2  ");
    // Open while the hits are shown, closed at the end of the scan.
    EXPECT_EQ(at_end.machine.year_free_showing(22, layout.next_hit_column, layout.next_hit), false);
    EXPECT_EQ(at_end.machine.year_free_showing(22, layout.closing_column, layout.closing), true);
  }
}

// The search screen as it should look after a failed search. Entry i of placed belongs to entry i
// of rows, so both need the same length.
struct SearchScreenLayout {
  void (*operation)(Session&);
  std::vector<std::pair<int, std::string>> placed;  // column of each row's text, rows 4 to 10
  std::vector<int> rows;
  // Blank column, then the prompt, then the typed text: 10 + 1 + 44 gives 55 for case numbers.
  int typing_column;
  int not_found_row;
  std::string not_found;
};

// The answer at a hit is read as one item, and an unquoted comma makes two. It is then asked for
// again, and the scan has not moved on.
TEST(SearchTest, ContinueAnswerWithACommaIsRedoneAndTheScanWaitsAtTheSameCase) {
  testing::Scenario redone;
  redone.write_cases(cases_with(records::Field::name, {"SMITH", "JONES", "SMITHERS"}));
  redone.machine.type("smith\ra,b\r");
  EXPECT_FALSE(redone.run(search_by_defendant));
  // Typed from column 79, the answer runs on to row 23.
  EXPECT_EQ(redone.machine.text(22, 79, 2), "a,");
  EXPECT_EQ(redone.machine.text(24, 1, 15), "Redo from start") << redone.machine.screen_dump();
  EXPECT_EQ(redone.machine.cursor.row, 25);
  EXPECT_EQ(hits(redone.machine), std::vector<int>{1});

  testing::Scenario went_on;
  went_on.write_cases(cases_with(records::Field::name, {"SMITH", "JONES", "SMITHERS"}));
  // After the refusal, the quoted "a,b" is a single item and lets the scan go on past JONES to
  // entry 3; the last Enter ends the scan.
  went_on.machine.type("smith\ra,b\r\"a,b\"\r\r");
  EXPECT_FALSE(went_on.run(search_by_defendant));
  EXPECT_EQ(hits(went_on.machine), (std::vector<int>{1, 3}));
  EXPECT_EQ(went_on.machine.text(21, 16, 46), "THIS IS THE LAST LISTING UNDER THE NAME: SMITH")
      << went_on.machine.screen_dump();
}

// With no records every search fails, so the report is written onto a search screen that nothing
// has cleared.
TEST(SearchTest, SearchScreenStaysUnderTheNotFoundMessageAndItsTone) {
  const SearchScreenLayout layouts[] = {
      {search_by_case_number,
       {{29, "SEARCHING BY CASE NUMBER"},
        {3, "THIS SECTION WILL SEARCH FOR AN ENTRY BY CASE NUMBER. YOU MUST ENTER THE CASE"},
        {18, "NUMBER THE SAME WAY IT WAS ENTERED ORIGINALLY."},
        {10, " Enter The Case Number You Are Looking For:  q"},
        {15, "Type <EXIT> To Return To Menu"}},
       {4, 6, 7, 9, 10},
       55,
       15,
       "          CASE NUMBER: Q HAS NOT BEEN FOUND"},
      {search_by_defendant,
       {{29, "SEARCHING BY DEFENDANT'S NAME"},
        {3, "THIS SECTION WILL SEARCH FOR AN ENTRY BY DEFENDANT'S NAME. YOU MUST ENTER THE"},
        {9, "DEFENDANT'S NAME CLOSE TO THE SAME WAY IT WAS ORIGINALLY ENTERED."},
        {10, " Enter The Name You Are Looking For:  q"},
        {11, "Type <EXIT> To Return To Menu."}},
       {4, 6, 7, 9, 10},
       48,
       11,
       "          DEFENDANT Q'S RECORD HAS NOT BEEN FOUND"},
      {search_by_date_of_arrest,
       {{26, "SEARCHING BY DATE OF ARREST"},
        {12, "THIS SECTION WILL SEARCH FOR AN ENTRY BY DATE OF ARREST."},
        {4, "YOU MUST ENTER THE DATE OF ARREST THE SAME WAY IT WAS ENTERED ORIGINALLY."},
        {9, " Enter The Date Of Arrest You Are Looking For:  q"},
        {10, "Type <EXIT> To Return To Menu."}},
       {4, 6, 7, 9, 10},
       57,
       11,
       "          ARREST DATE: Q HAS NOT BEEN FOUND"},
  };
  for (const SearchScreenLayout& layout : layouts) {
    SCOPED_TRACE(layout.placed.front().second);
    testing::Scenario run;
    run.write_cases({});
    run.machine.type("q\r");
    const std::int64_t started = run.machine.clock_milliseconds;
    EXPECT_FALSE(run.run(layout.operation));
    const testing::ScriptedMachine& screen = run.machine;
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
      const auto& [column, text] = layout.placed[i];
      const std::string row = screen.row_text(layout.rows[i]);
      // The comparison starts at column 1, so it also proves that the cells left of the text are
      // blank.
      EXPECT_EQ(row.substr(0, static_cast<std::size_t>(column - 1) + text.size()),
                std::string(static_cast<std::size_t>(column - 1), ' ') + text)
          << screen.screen_dump();
    }
    EXPECT_EQ(screen.character(9, layout.typing_column), 'q');
    EXPECT_EQ(screen.row_text(layout.not_found_row).substr(0, layout.not_found.size()),
              layout.not_found)
        << screen.screen_dump();
    EXPECT_EQ(screen.tones, (std::vector<Tone>{{400, 10}}));
    EXPECT_GT(screen.clock_milliseconds - started, 3900);  // one pause, counted in clock ticks
  }
}

TEST(SearchTest, EmptyCaseNumberIsAskedAgainOnTheSameScreen) {
  testing::Scenario run;
  run.write_cases({testing::filled_case(1)});
  // Both lone Enters have to be refused: an empty text would match the one record and show it as a
  // hit.
  run.machine.type("\r\rzz\r");
  EXPECT_FALSE(run.run(search_by_case_number));
  EXPECT_EQ(run.machine.text(15, 11, 34), "CASE NUMBER: ZZ HAS NOT BEEN FOUND")
      << run.machine.screen_dump();
  EXPECT_EQ(run.machine.text(4, 29, 24), "SEARCHING BY CASE NUMBER");
}

TEST(SearchTest, ExitInAnyCaseGoesBackToTheMenuWithoutSearching) {
  for (const char* typed : {"exit", "Exit", "EXIT"}) {
    SCOPED_TRACE(typed);
    testing::Scenario run;
    // A case numbered EXIT is there to be found, so an empty list of hits means the word was taken
    // as the command.
    run.write_cases({cases_with(records::Field::case_number, {"EXIT"})});
    run.machine.type(std::string(typed) + "\r");
    EXPECT_TRUE(run.run(search_by_case_number));
    EXPECT_TRUE(hits(run.machine).empty());
    EXPECT_TRUE(run.machine.tones.empty());
  }
}

TEST(SearchTest, EnterAtTheClosingPromptStartsANewSearchAndMEndsIt) {
  testing::Scenario run;
  run.write_cases({testing::filled_case(1), testing::filled_case(2)});
  // Keys in order: search for 2, Enter past its hit, Enter for a new search, search for 1, Enter
  // past that hit, and a lower-case m to leave.
  run.machine.type("defendant 2\r\r\rdefendant 1\r\rm");
  EXPECT_TRUE(run.run(search_by_defendant));
  EXPECT_EQ(hits(run.machine), (std::vector<int>{2, 1}));
  EXPECT_EQ(run.session.current_entry, 1);
}

TEST(SearchTest, OtherKeysAtTheClosingPromptAreIgnored) {
  testing::Scenario run;
  run.write_cases({});
  // x finds nothing and leads to the closing prompt; the arrow, q, y and the blank must each leave
  // it waiting. A key taken as Enter would have cleared the not-found line checked below.
  run.machine.type("x\r").key(machine::keys::up).type("qy ");
  EXPECT_FALSE(run.run(search_by_date_of_arrest));
  EXPECT_EQ(run.machine.text(22, 2, 13), "PRESS <ENTER>");
  EXPECT_EQ(run.machine.text(11, 11, 13), "ARREST DATE: ");
}

TEST(SearchTest, LongSearchTextsMoveToTheRowBelowAndStayOnTheScreen) {
  testing::Scenario not_found;
  not_found.write_cases({testing::filled_case(1)});
  not_found.machine.type(std::string(255, 'a') + "\r");
  EXPECT_FALSE(not_found.run(search_by_defendant));
  const testing::ScriptedMachine& screen = not_found.machine;
  EXPECT_EQ(screen.text(11, 11, 10), "DEFENDANT ") << screen.screen_dump();
  // The 255 letters do not fit beside DEFENDANT, so the text starts on row 12. It is shown cut to
  // 80 characters, and the rest of the message follows at once on row 13.
  EXPECT_EQ(screen.row_text(12), std::string(80, 'A'));
  EXPECT_EQ(screen.text(13, 1, 29), "'S RECORD HAS NOT BEEN FOUND ");

  // A whole 30-character name does not fit after the next-hit line either.
  const std::string name(30, 'W');
  testing::Scenario hit;
  hit.write_cases(cases_with(records::Field::name, {name}));
  hit.machine.type(name + "\r");
  EXPECT_FALSE(hit.run(search_by_defendant));
  // The line takes 51 columns and leaves 29, one short of the name, so all 30 characters go to row
  // 23.
  EXPECT_EQ(hit.machine.row_text(22),
            "PRESS <ENTER> FOR THE NEXT LISTING UNDER THE NAME: " + std::string(29, ' '))
      << hit.machine.screen_dump();
  EXPECT_EQ(hit.machine.row_text(23), name + std::string(50, ' '));
  EXPECT_EQ(hits(hit.machine), std::vector<int>{1});
}

}  // namespace
}  // namespace blotbook::recordbook
