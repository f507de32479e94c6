#include "recordbook/searches.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "recordbook/case_display.h"
#include "recordbook/operation_screen.h"
#include "recordbook/record_scan.h"
#include "recordbook/working_year.h"
#include "text/ascii_text.h"

namespace blotbook::recordbook {
namespace {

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
bool scan(Session& session, const records::YearStore& year, const SearchKind& kind,
          std::string_view text) {
  bool hit = false;
  RecordScan records(year, 1, year.record_count());
  while (records.next()) {
    // A text longer than the field never matches; an empty one matches every record.
    if (!records.record().field_bytes(kind.field).starts_with(text)) continue;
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

// The search text and whether the scan found it.
struct Scanned {
  std::string text;
  bool hit;
};

// One search asked for and scanned, with the working year open from the selection to the
// end of the scan; nothing when EXIT (or the selection) ends the search.
std::optional<Scanned> search_once(Session& session, const SearchKind& kind) {
  const std::unique_ptr<records::YearStore> year = open_working_year(session);
  if (!year) return std::nullopt;
  show_search_screen(session.console, kind);
  std::optional<std::string> text = ask_search_text(session.console, kind);
  if (!text) return std::nullopt;
  const bool hit = scan(session, *year, kind, *text);
  return Scanned{std::move(*text), hit};
}

}  // namespace

void run_search(Session& session, const SearchKind& kind) {
  do {
    // The year is closed at the end of every scan, before its report.
    const std::optional<Scanned> scanned = search_once(session, kind);
    if (!scanned) return;
    report_end_of_scan(session.console, kind, scanned->hit, scanned->text);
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
