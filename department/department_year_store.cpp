#include "department/department_year_store.h"

#include <libpq-fe.h>

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "department/department_table.h"
#include "machine/errors.h"
#include "records/stored_fields.h"

namespace blotbook::department {
namespace {

// A year's rows in COPY's text form, the quickest way a whole year comes over. COPY takes
// no parameters: the year is a number of four digits by then.
std::string copy_statement(int year) {
  std::string statement = "COPY (SELECT entry";
  for (const char* column : field_columns) statement += std::string(", ") + column;
  return statement + " FROM " + cases_table +
         " WHERE officer = session_user AND year = " + std::to_string(year) +
         " ORDER BY entry) TO STDOUT";
}

// The character that COPY's escape \c stands for; \N, a NULL, stands for nothing.
std::string_view unescaped(const char& code) {
  constexpr std::string_view codes = "tnrbfv";
  constexpr std::string_view characters = "\t\n\r\b\f\v";
  if (code == 'N') return {};
  const std::size_t at = codes.find(code);
  return at == std::string_view::npos ? std::string_view(&code, 1) : characters.substr(at, 1);
}

// The fields of one row of COPY's text form: tab-separated, with backslash escapes.
template <std::size_t count>
bool split_copied_row(std::string_view line, std::array<std::string, count>& fields) {
  std::size_t field = 0;
  fields[0].clear();
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t stop = line.find_first_of("\t\\", at);
    fields[field].append(line.substr(at, stop - at));
    if (stop == std::string_view::npos) break;
    if (line[stop] == '\t') {
      if (++field == count) return false;
      fields[field].clear();
      at = stop + 1;
    } else {
      if (stop + 1 < line.size()) fields[field] += unescaped(line[stop + 1]);
      at = stop + 2;
    }
  }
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
                                         std::shared_ptr<std::string> backend, std::string year,
                                         std::string name)
    : database_(std::move(database)),
      backend_(std::move(backend)),
      year_(std::move(year)),
      name_(std::move(name)) {
  check_year(year_);
  database_->be_ready();
  if (!claim()) throw machine::FileInUse(name_);
  try {
    read_year();
  } catch (...) {
    database_->run_unless_lost(release_statement, {year_});
    throw;
  }
}

DepartmentYearStore::~DepartmentYearStore() {
  // A lost connection has freed the claim already; nothing here may throw.
  try {
    database_->run_unless_lost(release_statement, {year_});
  } catch (const machine::FatalError&) {
  }
}

bool DepartmentYearStore::claim() {
  DepartmentDatabase::Result claimed =
      database_->run_unless_lost(claim_statement, {year_, *backend_});
  if (!claimed) {
    // Lost since it was last used: opened again once.
    database_->be_ready();
    claimed = database_->run(claim_statement, {year_, *backend_});
  }
  if (std::string_view(PQgetvalue(claimed.get(), 0, 0)) != "t") return false;
  *backend_ = PQgetvalue(claimed.get(), 0, 1);
  return true;
}

void DepartmentYearStore::read_year() {
  std::array<std::string, std::tuple_size_v<records::StoredFields> + 1> columns;
  records::StoredFields fields;
  database_->copy_out(copy_statement(std::stoi(year_)), [&](std::string_view line) {
    const bool whole = split_copied_row(line, columns);
    const std::size_t row = records_.size();
    if (whole) std::move(columns.begin() + 1, columns.end(), fields.begin());
    const std::optional<records::CaseRecord> record =
        whole ? records::record_of_stored_fields(fields) : std::nullopt;
    if (!record || columns[0] != std::to_string(row + 1) ||
        row >= static_cast<std::size_t>(records::most_records)) {
      throw machine::FatalError(machine::bad_record_number, name_ + ", entry " + columns[0]);
    }
    records_.push_back(*record);
  });
}

void DepartmentYearStore::read(int number, records::CaseRecord& record) const {
  record = records_.at(static_cast<std::size_t>(number - 1));
}

void DepartmentYearStore::read_range(int first, int count,
                                     std::vector<records::CaseRecord>& records) const {
  const auto begin = records_.begin() + (first - 1);
  records.assign(begin, begin + count);
}

void DepartmentYearStore::write(int number, const records::CaseRecord& record) {
  if (number < 1 || number > record_count() + 1 || number > records::most_records) {
    throw machine::FatalError(machine::bad_record_number, name_);
  }
  static const std::string statement = write_statement();
  const std::vector<std::string> parameters =
      write_parameters(year_, std::to_string(number), record);
  if (!database_->run_unless_lost(statement.c_str(), parameters)) {
    // The link went while the officer typed: the case is sent again on a new connection,
    // which changes nothing if the first one was committed after all.
    if (!claim()) {
      throw machine::FatalError(machine::permission_denied,
                                name_ +
                                    ": opened in another program of this officer while the "
                                    "link was lost; the case on the screen is not written");
    }
    database_->run(statement.c_str(), parameters);
  }
  if (number == record_count() + 1) {
    records_.push_back(record);
  } else {
    records_[static_cast<std::size_t>(number - 1)] = record;
  }
}

records::YearStoreOpener department_year_opener(const std::string& uri, machine::OutsideWait wait) {
  auto database = std::make_shared<DepartmentDatabase>(uri, std::move(wait));
  auto backend = std::make_shared<std::string>();
  return [database, backend, uri](std::string_view, std::string_view year) {
    const std::string typed(year);
    return std::make_unique<DepartmentYearStore>(database, backend, typed,
                                                 uri + ", the year " + typed);
  };
}

}  // namespace blotbook::department
