// The department database's year store, each operation timed beside the least libpq does
// for the same: the whole year of 32767 cases read as an operation reads it (opened,
// counted, read in full, closed) beside a COPY of the same rows; one acknowledged add
// beside a bare call of the department's write function for the same row, committed by
// itself; and a search without a hit
// beside the same search on the year file. The time shown is the store's; "ratio" is it
// over the other's. BLOTBOOK_TEST_POSTGRESQL names the server (a superuser's URI, as
// tools/postgresql-start prints), where the run makes its own database, schema and
// officer, who is no superuser so that row-level security applies; unset, all are skipped.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "department/department_table.h"
#include "department/department_year_store.h"
#include "host/host_disk.h"
#include "recordbook/searches.h"
#include "recordbook/session.h"
#include "records/case_record.h"
#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/database_queries.h"
#include "testing/scripted_machine.h"
#include "testing/temporary_directory.h"

namespace blotbook {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The year that is read and searched, full. The store's adds go to an even year from
// 2000 on, the next once it is full, and the bare writes to the odd year after it.
constexpr const char* full_year_number = "1991";
constexpr int first_added_year = 2000;

// The store's columns in its order: the entry, then the record's fields.
constexpr const char* case_columns =
    "entry, status, record_number, case_number, name, date_of_birth, race, sex, street, city, "
    "state, zip, offense, arrest_date, remarks_1, remarks_2, adjudication";

Connection connect(const std::string& uri) {
  return Connection(PQconnectdb(uri.c_str()), &PQfinish);
}

// Runs a statement (several when it has no parameters); false, with the server's words
// on stderr, when it fails.
bool run(PGconn* connection, const std::string& statement,
         const std::vector<std::string>& parameters = {}) {
  std::vector<const char*> values;
  for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
  const Result result(parameters.empty() ? PQexec(connection, statement.c_str())
                                         : PQexecParams(connection, statement.c_str(),
                                                        static_cast<int>(values.size()), nullptr,
                                                        values.data(), nullptr, nullptr, 0),
                      &PQclear);
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
  std::fprintf(stderr, "%s", PQerrorMessage(connection));
  return false;
}

// This run's database on the test server, its schema, and an officer whose full year is
// written through the store; dropped at exit.
class DepartmentServer {
 public:
  // The server of this run, nothing when BLOTBOOK_TEST_POSTGRESQL is unset or the server
  // refuses what the run needs (said on stderr).
  static const DepartmentServer* get() {
    static const std::unique_ptr<DepartmentServer> server = make();
    return server.get();
  }

  ~DepartmentServer() {
    const Connection connection = connect(server_uri_);
    run(connection.get(), "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    run(connection.get(), "DROP ROLE IF EXISTS " + officer_);
  }
  DepartmentServer(const DepartmentServer&) = delete;
  DepartmentServer& operator=(const DepartmentServer&) = delete;

  // The officer's connection URI.
  std::string officer_uri() const { return database_uri_ + "&user=" + officer_; }

 private:
  explicit DepartmentServer(std::string server_uri) : server_uri_(std::move(server_uri)) {
    const std::string suffix = "_" + std::to_string(::getpid());
    database_ = "blotbook_department_benchmark" + suffix;
    officer_ = "benchmark_officer" + suffix;
    database_uri_ = server_uri_ + (server_uri_.find('?') == std::string::npos ? "?" : "&") +
                    "dbname=" + database_;
  }

  static std::unique_ptr<DepartmentServer> make() {
    const char* server_uri = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
    if (server_uri == nullptr || *server_uri == '\0') return nullptr;
    std::unique_ptr<DepartmentServer> server(new DepartmentServer(server_uri));
    if (!server->set_up()) return nullptr;
    return server;
  }

  bool set_up() const {
    const Connection connection = connect(server_uri_);
    if (!run(connection.get(), "CREATE DATABASE " + database_)) return false;
    const Connection database = connect(database_uri_);
    return run(database.get(), testing::department_schema()) &&
           run(connection.get(), "CREATE ROLE " + officer_ + " LOGIN IN ROLE blotbook_officer") &&
           write_full_year();
  }

  // Each case written as the store writes it; the commits wait for no flush, only to
  // spare the setup's time.
  bool write_full_year() const {
    try {
      const auto store = department::department_year_opener(
          officer_uri() + "&options=-csynchronous_commit%3Doff")(full_year_number);
      for (int entry = 1; entry <= records::most_records; ++entry) {
        store->write(entry, testing::filled_case(entry));
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "The full year cannot be written: %s\n", error.what());
      return false;
    }
    return true;
  }

  std::string server_uri_;
  std::string database_;
  std::string officer_;
  std::string database_uri_;
};

// The server, or the benchmark skipped with the reason.
const DepartmentServer* server_or_skip(benchmark::State& state) {
  const DepartmentServer* server = DepartmentServer::get();
  if (server == nullptr) {
    state.SkipWithError("no server: BLOTBOOK_TEST_POSTGRESQL is unset or refused the setup");
  }
  return server;
}

double seconds_of(const std::function<void()>& work) {
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The store's time for the iteration, and its total and the other's kept for the counters.
struct PairedTimes {
  void add(benchmark::State& state, double store, double plain) {
    state.SetIterationTime(store);
    store_seconds += store;
    plain_seconds += plain;
  }
  void report(benchmark::State& state, const char* plain_name) const {
    state.counters["ratio"] = plain_seconds > 0 ? store_seconds / plain_seconds : 0;
    state.counters[plain_name] =
        benchmark::Counter(plain_seconds * 1000, benchmark::Counter::kAvgIterations);
  }
  double store_seconds = 0;
  double plain_seconds = 0;
};

// The rows a COPY sends, counted as they come.
int copied_rows(PGconn* connection, const std::string& copy) {
  const Result started(PQexec(connection, copy.c_str()), &PQclear);
  if (PQresultStatus(started.get()) != PGRES_COPY_OUT) return -1;
  int rows = 0;
  char* row = nullptr;
  while (PQgetCopyData(connection, &row, 0) > 0) {
    ++rows;
    PQfreemem(row);
  }
  // The COPY's own ending.
  while (PGresult* result = PQgetResult(connection)) PQclear(result);
  return rows;
}

void year_read_beside_copy(benchmark::State& state) {
  const DepartmentServer* server = server_or_skip(state);
  if (server == nullptr) return;
  const records::YearStoreOpener opener = department::department_year_opener(server->officer_uri());
  const Connection plain = connect(server->officer_uri());
  const std::string copy =
      std::string("COPY (SELECT ") + case_columns +
      " FROM blotbook.cases WHERE officer = session_user AND year = " + full_year_number +
      " ORDER BY entry) TO STDOUT";
  std::vector<records::CaseRecord> records;
  int rows = 0;
  PairedTimes times;
  for (auto _ : state) {
    const double store = seconds_of([&] {
      const auto year = opener(full_year_number);
      year->read_range(1, year->record_count(), records);
    });
    const double copied = seconds_of([&] { rows = copied_rows(plain.get(), copy); });
    if (records.size() != records::most_records || rows != records::most_records) {
      state.SkipWithError("the year is not whole");
      break;
    }
    times.add(state, store, copied);
  }
  times.report(state, "COPY ms");
}

void add_beside_bare_write(benchmark::State& state) {
  const DepartmentServer* server = server_or_skip(state);
  if (server == nullptr) return;
  const records::YearStoreOpener opener = department::department_year_opener(server->officer_uri());
  int added_year = first_added_year;
  std::unique_ptr<records::YearStore> store = opener(std::to_string(added_year));
  const Connection plain = connect(server->officer_uri());
  const std::string insert = department::write_statement();
  // The bare writes' own year, claimed as the store claims its year.
  const auto claim_bare_year = [&] {
    return run(plain.get(), department::claim_statement, {std::to_string(added_year + 1), ""});
  };
  if (!claim_bare_year()) {
    state.SkipWithError("the bare writes' year cannot be claimed");
    return;
  }
  PairedTimes times;
  for (auto _ : state) {
    while (store->full()) {
      store.reset();
      added_year += 2;
      store = opener(std::to_string(added_year));
      if (!claim_bare_year()) state.SkipWithError("the bare writes' year cannot be claimed");
    }
    const int number = store->record_count() + 1;
    const records::CaseRecord record = testing::filled_case(number);
    const double added = seconds_of([&] { store->write(number, record); });
    const std::vector<std::string> values = department::write_parameters(
        std::to_string(added_year + 1), std::to_string(number), record);
    bool inserted = false;
    const double insert_seconds = seconds_of([&] { inserted = run(plain.get(), insert, values); });
    if (!inserted) {
      state.SkipWithError("the bare write failed");
      break;
    }
    times.add(state, added, insert_seconds);
  }
  times.report(state, "write ms");
}

// A session whose working year is chosen, its years opened by the database's opener, or
// without one the year files under the data path.
struct SearchSession {
  SearchSession(const testing::TemporaryDirectory& directory, const std::string& data_path,
                records::YearStoreOpener database_opener)
      : machine(host::host_disk(), directory.path()),
        session(console, {0, "", "SMITH", "JOHN", data_path, ""},
                database_opener ? std::move(database_opener)
                                : records::year_file_opener(machine.files, data_path)) {
    session.working_year = {full_year_number, true, false};
  }

  void search_without_hit() {
    machine.type("NOBODY\rM");
    recordbook::run_search(session, recordbook::search_by_defendant_kind);
  }

  testing::ScriptedMachine machine;
  console::Console console{machine};
  recordbook::Session session;
};

void search_beside_file_search(benchmark::State& state) {
  const DepartmentServer* server = server_or_skip(state);
  if (server == nullptr) return;
  const testing::TemporaryDirectory directory;
  std::vector<records::CaseRecord> cases;
  for (int entry = 1; entry <= records::most_records; ++entry) {
    cases.push_back(testing::filled_case(entry));
  }
  directory.write("ARREST91.DAT", testing::year_file_bytes(cases));
  SearchSession on_store(directory, server->officer_uri(),
                         department::department_year_opener(server->officer_uri()));
  SearchSession on_file(directory, "", {});
  PairedTimes times;
  for (auto _ : state) {
    const double store = seconds_of([&] { on_store.search_without_hit(); });
    const double file = seconds_of([&] { on_file.search_without_hit(); });
    times.add(state, store, file);
  }
  times.report(state, "file search ms");
}

BENCHMARK(year_read_beside_copy)
    ->Name("year of 32767 cases read from the store")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(add_beside_bare_write)
    ->Name("one acknowledged add to the store")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(search_beside_file_search)
    ->Name("search without a hit on the store")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace blotbook

BENCHMARK_MAIN();
