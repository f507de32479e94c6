#include "recordbook/searches.h"

#include <optional>
#include <string>

#include "recordbook/case_display.h"
#include "recordbook/operation_screen.h"
#include "recordbook/record_scan.h"
#include "recordbook/working_year.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

std::string_view field_of(const records::CaseRecord& record, records::Field field) {
  const records::FieldLayout at = records::layout(field);
  return {record.bytes.data() + at.offset, at.width};
}

void show_search_screen(console::Console& console, const SearchKind& kind) {
  console.clear();
  write_at(console, kind.title, true);
  write_at(console, kind.first_line, true);
  write_at(console, kind.second_line, true);
  write_at(console, kind.hint, true);
}

// The upper-cased search text, or nothing when the user typed EXIT.
std::optional<std::string> ask_search_text(console::Console& console, const SearchKind& kind) {
  for (;;) {
    console.locate(9, kind.prompt_column);
    console.write(" ");
    std::string text = text::upper(console.line_prompt(kind.prompt));
    if (text == "EXIT") return std::nullopt;
    if (!text.empty() || !kind.empty_text_asked_again) return text;
  }
}

// Shows one found case and waits for the answer that lets the scan go on.
void show_hit(Session& session, const SearchKind& kind, int number,
              const records::CaseRecord& record, std::string_view text) {
  console::Console& console = session.console;
  console.clear();
  session.current_entry = static_cast<std::int16_t>(number);
  write_at(console, kind.hit_title, true);
  show_case(console, number, record);
  write_at(console, kind.next_hit);
  console.write(shown_text(text), true);
  console.locate(kind.next_hit.row, kind.continue_column);
  console.item_prompt("");
}

// Shows every case whose field begins with the text; true when there was one.
bool scan(Session& session, const SearchKind& kind, std::string_view text) {
  const records::YearlyDataFile& file = *session.data_file;
  bool hit = false;
  RecordScan records(file, 1, file.record_count());
  while (records.next()) {
    // A text longer than the field never matches; an empty one matches every record.
    if (!field_of(records.record(), kind.field).starts_with(text)) continue;
    show_hit(session, kind, records.number(), records.record(), text);
    hit = true;
  }
  return hit;
}

void report_end_of_scan(console::Console& console, const SearchKind& kind, bool hit,
                        std::string_view text) {
  if (hit) {
    write_at(console, kind.last_hit);
    console.write(shown_text(text), true);
    return;
  }
  error_tone(console);
  write_at(console, kind.not_found_before);
  console.write(shown_text(text));
  console.write(kind.not_found_after, true);
  pause(console);
}

// True for Enter (another search), false for M (back to the menu).
bool wants_another_search(console::Console& console, const SearchKind& kind) {
  write_at(console, kind.closing, true);
  return first_of_two_keys(console, machine::keys::enter, 'M');
}

}  // namespace

void run_search(Session& session, const SearchKind& kind) {
  do {
    if (!select_working_year(session)) return;
    show_search_screen(session.console, kind);
    const std::optional<std::string> text = ask_search_text(session.console, kind);
    if (!text) return;
    const bool hit = scan(session, kind, *text);
    session.data_file.reset();
    report_end_of_scan(session.console, kind, hit, *text);
  } while (wants_another_search(session.console, kind));
}

void search_by_case_number(Session& session) {
  run_search(session, search_by_case_number_kind);
}

void search_by_defendant(Session& session) {
  run_search(session, search_by_defendant_kind);
}

void search_by_date_of_arrest(Session& session) {
  run_search(session, search_by_date_of_arrest_kind);
}

}  // namespace blotbook::recordbook
