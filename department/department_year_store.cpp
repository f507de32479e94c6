/*
 * Keeps an officer's cases of one year in memory and in the department database, the two tied by
 * the year's change mark. Opening claims the year on the shared connection, then compares the mark
 * and entry count the server gives with those of the shared `KeptYear`, and reads nothing, the
 * changed rows or the whole year. Reads are answered from memory alone. A write goes to the server
 * first and into memory only once it is known to be stored. Closing gives up the claim but leaves
 * `KeptYear` filled for the next opening.
 */
#include "department/department_year_store.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <string_view>
#include <tuple>
#include <utility>

#include "department/department_table.h"
#include "department/year_statements.h"
#include "machine/errors.h"
#include "records/stored_fields.h"

namespace blotbook::department {
namespace {

// The character that COPY's escape \c stands for; \N, a NULL, stands for nothing.
std::string_view unescaped(const char& code) {
  // The two strings are matched by position: 'n' is found at 1, where `characters` has the line
  // feed.
  constexpr std::string_view codes = "tnrbfv";
  constexpr std::string_view characters = "\t\n\r\b\f\v";
  if (code == 'N') return {};
  const std::size_t at = codes.find(code);
  // A character without a meaning of its own, the backslash included, stands for itself. The view
  // then points at the caller's character, hence the parameter by reference.
  return at == std::string_view::npos ? std::string_view(&code, 1) : characters.substr(at, 1);
}

// The fields of one row of COPY's text form: tab-separated, with backslash escapes.
template <std::size_t count>
bool split_copied_row(std::string_view line, std::array<std::string, count>& fields) {
  std::size_t field = 0;
  fields[0].clear();
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t stop = line.find_first_of("\t\\", at);
    // Without a further tab or backslash `stop` is npos, and `substr` takes the rest of the line.
    fields[field].append(line.substr(at, stop - at));
    if (stop == std::string_view::npos) break;
    if (line[stop] == '\t') {
      // Checked before the field is touched: a tab too many would index past the array.
      if (++field == count) return false;
      fields[field].clear();
      at = stop + 1;
    } else {
      // A backslash that ends the line is dropped; `at` then lies past the end and the loop stops.
      if (stop + 1 < line.size()) fields[field] += unescaped(line[stop + 1]);
      at = stop + 2;
    }
  }
  // With `count` 3, a line with one tab ends at field 1 and is refused; one ending in its second
  // tab has an empty last field and passes.
  return field + 1 == count;
}

// The years the table holds are numbers: four digits, as the working year is typed.
void check_year(const std::string& year) {
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) {
    throw machine::FatalError(machine::path_not_found,
                              "the department database keeps years of four digits, not " + year);
  }
}

}  // namespace

DepartmentYearStore::DepartmentYearStore(std::shared_ptr<DepartmentDatabase> database,
                                         std::shared_ptr<KeptYear> kept, std::string year,
                                         std::string name)
    : database_(std::move(database)),
      kept_(std::move(kept)),
      year_(std::move(year)),
      name_(std::move(name)) {
  // Checked before the connection is used; `read_changed_rows` later relies on the digits when it
  // turns the year into a number.
  check_year(year_);
  database_->be_ready();
  const DepartmentDatabase::Result opened = claim();
  if (std::string_view(PQgetvalue(opened.get(), 0, 1)) != "t") throw machine::FileInUse(name_);
  // The destructor does not run for a constructor that throws, so the claim just gained is
  // released here. The records may be half updated by then, so they are dropped and the next
  // opening reads the whole year.
  try {
    bring_up_to(std::stoll(PQgetvalue(opened.get(), 0, 3)),
                std::stoi(PQgetvalue(opened.get(), 0, 4)));
  } catch (...) {
    kept_->mark = -1;
    kept_->records.clear();
    database_->send_unanswered(release_statement, {year_});
    throw;
  }
}

DepartmentYearStore::~DepartmentYearStore() {
  // A lost connection has freed the claim already; nothing here may throw.
  try {
    database_->send_unanswered(release_statement, {year_});
  } catch (const machine::FatalError&) {
  }
}

DepartmentDatabase::Result DepartmentYearStore::claim() {
  static const std::string statement = open_statement();
  DepartmentDatabase::Result claimed =
      database_->run_schema_checked(statement.c_str(), {year_, kept_->backend});
  if (!claimed) {
    // Lost since it was last used: opened again once.
    database_->be_ready();
    claimed = database_->run_schema_checked(statement.c_str(), {year_, kept_->backend});
    if (!claimed) database_->fail();
  }
  // A refused claim leaves the former backend in place for the next attempt.
  if (std::string_view(PQgetvalue(claimed.get(), 0, 1)) == "t") {
    kept_->backend = PQgetvalue(claimed.get(), 0, 2);
  }
  return claimed;
}

void DepartmentYearStore::bring_up_to(long long mark, int entries) {
  KeptYear& kept = *kept_;
  if (kept.year != year_) {
    kept.year = year_;
    kept.mark = -1;
    kept.records.clear();
  }
  // The count catches what the mark can't show, such as rows removed without moving it.
  const auto whole = [&] { return std::ssize(kept.records) == entries; };
  if (kept.mark == mark && whole()) return;
  // A mark gone back (the database restored) says nothing of what changed since.
  if (kept.mark < 0 || kept.mark > mark || !read_changes(kept.mark, mark, false) || !whole()) {
    kept.mark = -1;
    kept.records.clear();
    read_changes(-1, mark, true);
  }
  kept.mark = mark;
}

bool DepartmentYearStore::read_changes(long long after, long long up_to, bool whole) {
  std::vector<records::CaseRecord>& records = kept_->records;
  bool fits = true;
  read_changed_rows(
      after, up_to, [&](const std::string& text, std::optional<records::CaseRecord> record) {
        std::size_t entry = 0;
        // Text that is no number leaves `entry` at 0, which is refused below.
        std::from_chars(text.data(), text.data() + text.size(), entry);
        const bool next = entry == records.size() + 1;
        if (!record || entry == 0 || (whole && !next) ||
            (next && records.size() >= static_cast<std::size_t>(records::most_records))) {
          throw machine::FatalError(machine::bad_record_number, name_ + ", entry " + text);
        }
        if (next) {
          records.push_back(*record);
        } else if (entry <= records.size()) {
          records[entry - 1] = *record;
        } else {
          // With 3 records kept, entry 4 is appended, entry 2 replaced, and entry 5 would leave a
          // gap, so the caller starts over.
          fits = false;
        }
      });
  return fits;
}

void DepartmentYearStore::read_changed_rows(
    long long after, long long up_to,
    const std::function<void(const std::string& entry, std::optional<records::CaseRecord>)>& row) {
  // One column more than the stored fields: the entry number comes first.
  std::array<std::string, std::tuple_size_v<records::StoredFields> + 1> columns;
  records::StoredFields fields;
  database_->copy_out(
      changed_rows_statement(std::stoi(year_), after, up_to), [&](std::string_view line) {
        const bool split = split_copied_row(line, columns);
        // The strings are moved out and the arrays used again for the next row; `split_copied_row`
        // clears each field before filling it.
        if (split) std::move(columns.begin() + 1, columns.end(), fields.begin());
        row(columns[0], split ? records::record_of_stored_fields(fields) : std::nullopt);
      });
}

bool DepartmentYearStore::written_before_the_loss(int number, const records::CaseRecord& record,
                                                  long long& mark) {
  const std::string not_written = "; the case on the screen is not written";
  const DepartmentDatabase::Result claimed = claim();
  if (std::string_view(PQgetvalue(claimed.get(), 0, 1)) != "t") {
    throw machine::FatalError(
        machine::permission_denied,
        name_ + ": opened in another program of this officer while the link was lost" +
            not_written);
  }
  mark = std::stoll(PQgetvalue(claimed.get(), 0, 3));
  // An unmoved mark means that the write never went in, so the caller sends it again.
  if (mark == kept_->mark) return false;
  // Only the case itself, written as the link went, may have moved the mark.
  int rows = 0;
  bool this_case = false;
  read_changed_rows(kept_->mark, mark,
                    [&](const std::string& entry, std::optional<records::CaseRecord> changed) {
                      ++rows;
                      // Holds for the last row only, so the count of rows is tested with it. A row
                      // that could not be decoded is an empty optional and equals no record.
                      this_case = entry == std::to_string(number) && changed == record;
                    });
  if (rows == 1 && this_case) return true;
  throw machine::FatalError(
      machine::permission_denied,
      name_ + ": written by another program of this officer while the link was lost" + not_written);
}

void DepartmentYearStore::read(int number, records::CaseRecord& record) const {
  record = kept_->records.at(static_cast<std::size_t>(number - 1));
}

// Unlike `read`, this checks no bounds: `first` is at least 1, and `first + count - 1` at most
// `record_count()`.
void DepartmentYearStore::read_range(int first, int count,
                                     std::vector<records::CaseRecord>& records) const {
  const auto begin = kept_->records.begin() + (first - 1);
  records.assign(begin, begin + count);
}

void DepartmentYearStore::write(int number, const records::CaseRecord& record) {
  // An entry is rewritten or added right after the last, so the numbers stay without gaps and
  // match positions in memory.
  if (number < 1 || number > record_count() + 1 || number > records::most_records) {
    throw machine::FatalError(machine::bad_record_number, name_);
  }
  static const std::string statement = marked_write_statement();
  const std::vector<std::string> parameters =
      write_parameters(year_, std::to_string(number), record);
  DepartmentDatabase::Result written = database_->run_unless_lost(statement.c_str(), parameters);
  // Whether the write changed something, and the year's mark after it.
  bool changed = true;
  long long mark = 0;
  // The link went while the officer typed: the case is sent again on a new connection,
  // unless it went in before the link went.
  if (written || !written_before_the_loss(number, record, mark)) {
    if (!written) written = database_->run(statement.c_str(), parameters);
    changed = std::string_view(PQgetvalue(written.get(), 0, 0)) == "t";
    mark = std::stoll(PQgetvalue(written.get(), 0, 1));
  }
  KeptYear& kept = *kept_;
  if (number == record_count() + 1) {
    kept.records.push_back(record);
  } else {
    kept.records[static_cast<std::size_t>(number - 1)] = record;
  }
  // The mark moved by this write alone, or not at all where it changed nothing; else
  // something else was written meanwhile, which the next opening reads.
  if (kept.mark >= 0 && mark == kept.mark + (changed ? 1 : 0)) kept.mark = mark;
}

records::YearStoreOpener department_year_opener(const std::string& uri, machine::OutsideWait wait) {
  auto database = std::make_shared<DepartmentDatabase>(uri, std::move(wait));
  auto kept = std::make_shared<KeptYear>();
  // All stores of this opener share one `KeptYear`, and opening another year replaces its records,
  // so one store is closed before the next year is opened.
  return [database, kept, uri](std::string_view year) {
    const std::string typed(year);
    return std::make_unique<DepartmentYearStore>(database, kept, typed,
                                                 uri + ", the year " + typed);
  };
}

}  // namespace blotbook::department
