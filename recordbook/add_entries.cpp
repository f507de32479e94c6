#include "recordbook/add_entries.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "recordbook/case_codes.h"
#include "recordbook/operation_screen.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

enum class Shown { only_when_blank, always };

struct Question {
  int row;
  std::string_view prompt;  // 30 characters, so the answer is typed from column 41
  int dots;
  records::Field field;
  bool upper;
  std::string_view blank;  // the text stored for an empty answer
  Shown shown;
};

constexpr Question case_number_question{6,
                                        "Case Number:                  ",
                                        15,
                                        records::Field::case_number,
                                        true,
                                        "NO CASE NUMBER",
                                        Shown::only_when_blank};

constexpr std::array<Question, 2> questions_before_sex{{
    {7, "Name:                         ", 30, records::Field::name, true, "NO NAME GIVEN",
     Shown::always},
    {8, "D.O.B <##.##.##>:             ", 8, records::Field::date_of_birth, false, "NO DOB",
     Shown::only_when_blank},
}};

constexpr int sex_row = 9;
constexpr std::string_view sex_prompt = "Sex <M/F/N>:                  ";
constexpr int race_row = 10;
constexpr std::string_view race_prompt = "RACE <#>:                     ";

constexpr std::array<Question, 9> questions_after_race{{
    {11, "Street Address :              ", 40, records::Field::street_address, true,
     "NO KNOWN ADDRESS", Shown::always},
    {12, "City:                         ", 40, records::Field::city, true, "NO KNOWN CITY",
     Shown::always},
    {13, "State:                        ", 2, records::Field::state, true, "??", Shown::always},
    {14, "ZIP+4 <#####-####>:           ", 10, records::Field::zip, false, "NO ZIP", Shown::always},
    {15, "Offense:                      ", 40, records::Field::offense, true, "NO OFFENSE LISTED",
     Shown::always},
    {16, "DATE OF ARREST <##.##.##>:    ", 8, records::Field::date_of_arrest, false, "UNSTATED",
     Shown::always},
    {17, "REMARKS (1 OF 2):             ", 40, records::Field::remarks_1, true, "NONE",
     Shown::always},
    {18, "REMARKS (2 OF 2):             ", 40, records::Field::remarks_2, true, "", Shown::always},
    {19, "ADJUDICATION:                 ", 40, records::Field::adjudication, true, "PENDING TRIAL",
     Shown::always},
}};

// The dots that show the room for an answer, then the prompt on its row.
std::string ask(console::Console& console, int row, int dots, std::string_view prompt) {
  write_at(console, row, 41, std::string(static_cast<std::size_t>(dots), '.'));
  write_at(console, row, 10, " ");
  return console.line_prompt(prompt);
}

// One question of the table: its value after upper case and the blank default.
std::string ask(console::Console& console, const Question& question) {
  std::string answer = ask(console, question.row, question.dots, question.prompt);
  if (question.upper) answer = text::upper(answer);
  const bool blank = answer.empty();
  if (blank) answer = question.blank;
  if (blank || question.shown == Shown::always)
    write_at(console, question.row, 41, shown_text(answer));
  return answer;
}

// Sex until M, F or N is typed; the code's word.
std::string ask_sex(console::Console& console) {
  for (;;) {
    const std::string code = text::upper(ask(console, sex_row, 1, sex_prompt));
    write_at(console, sex_row, 41, shown_text(code));
    if (const std::optional<std::string_view> word = sex_word(code)) return std::string(*word);
    error_tone(console);
  }
}

// Race until a code from 1 to 6 is typed, with its legend under the question meanwhile.
std::string ask_race(console::Console& console) {
  for (;;) {
    write_at(console, race_row + 1, 8, race_legend);
    const std::string code = ask(console, race_row, 1, race_prompt);
    write_at(console, race_row, 41, shown_text(code));
    blank_at(console, race_row + 1, 1, 79);
    if (const std::optional<std::string_view> word = race_word(code)) return std::string(*word);
    error_tone(console);
  }
}

void draw_heading(Session& session, int number) {
  console::Console& console = session.console;
  console.clear();
  write_at(console, 3, 6, "RECORD # ");
  console.write_number(number);
  write_at(console, 3, 33, "ADD ENTRY");
  write_at(console, 3, 70, "YEAR ");
  console.write(shown_text(session.working_year.year));
  // 77 characters do not fit after column 6, so the fit rule puts them on row 5.
  write_at(console, 4, 6,
           "To Return To The Menu Use <#> As The Case Number -- FOR ANY BLANK USE <enter>");
}

// The fourteen answers as the active case numbered `number`; nothing when "#" ends the adding.
std::optional<records::CaseRecord> ask_case(Session& session, std::int16_t number) {
  records::CaseRecord record;
  const std::string case_number = ask(session.console, case_number_question);
  if (case_number == "#") return std::nullopt;
  record.set_field(records::Field::case_number, case_number);
  for (const Question& question : questions_before_sex) {
    record.set_field(question.field, ask(session.console, question));
  }
  record.set_field(records::Field::sex, ask_sex(session.console));
  record.set_field(records::Field::race, ask_race(session.console));
  for (const Question& question : questions_after_race) {
    record.set_field(question.field, ask(session.console, question));
  }
  record.bytes[0] = 'Y';
  record.set_record_number(number);
  return record;
}

// A file at the most records that 16-bit numbers address takes no more cases.
void report_full_file(console::Console& console) {
  constexpr std::string_view message = "THIS YEAR'S FILE IS FULL -- NO MORE ENTRIES CAN BE ADDED";
  console.clear();
  write_at(console, 12, static_cast<int>(80 - message.size()) / 2 + 1, message);
  pause(console);
}

// Enter for the next case, M for the menu.
bool another_case(console::Console& console) {
  write_at(console, 21, 6, "Press <ENTER> to add another entry or <M> to return to the Main Menu.");
  return first_of_two_keys(console, machine::keys::enter, 'M');
}

}  // namespace

void add_entries(Session& session, records::YearStore& year) {
  session.current_entry =
      static_cast<std::int16_t>(std::min(year.record_count(), records::most_records));
  for (;;) {
    if (year.full()) {
      report_full_file(session.console);
      return;
    }
    ++session.current_entry;
    draw_heading(session, session.current_entry);
    const std::optional<records::CaseRecord> record = ask_case(session, session.current_entry);
    if (!record) {
      --session.current_entry;
      return;
    }
    year.write(session.current_entry, *record);
    if (!another_case(session.console)) return;
  }
}

}  // namespace blotbook::recordbook
