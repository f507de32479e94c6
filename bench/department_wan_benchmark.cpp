// The department store across a slow link: each operation through a relay that delays
// every chunk by half the round trip each way (and caps the bandwidth at 50 Mbit/s at a
// 40 ms round trip), beside its floor. The floor of an operation an officer makes is the
// same operation on the year file plus the round trips it must take, measured through the
// relay as a bare statement's: opening a kept year 1, a search without a hit 6, an add 3.
// The floor of blotexport is psql's \copy of the same rows on the same link. "ratio" is
// the store's time over its floor. The year holds 32000 cases. BLOTBOOK_TEST_POSTGRESQL
// and the environment tools/postgresql-start writes name the server; unset, all skip.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "department/department_year_store.h"
#include "host/host_disk.h"
#include "recordbook/searches.h"
#include "recordbook/session.h"
#include "records/case_record.h"
#include "records/yearly_data_file.h"
#include "testing/case_builder.h"
#include "testing/host_command.h"
#include "testing/scripted_machine.h"
#include "testing/tcp_relay.h"
#include "testing/temporary_directory.h"
#include "testing/test_department.h"

namespace blotbook {
namespace {

constexpr int year_cases = 32000;
// The kept and searched year; adds go to years from 2000 on, loads to years from 2040 on.
constexpr const char* kept_year = "1991";
int next_added_year = 2000;
int next_loaded_year = 2040;

double seconds_of(const std::function<void()>& work) {
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The year file's name of a year, as blotexport takes its year from it.
std::string year_file_name(int year) {
  return records::yearly_file_name("", std::to_string(year));
}

// The run's department: its database with one officer whose kept year is written through
// the store, the same year as a file, and its rows as psql's \copy takes them.
class WanDepartment {
 public:
  // Nothing, said on stderr, when there is no server or it refuses what the run needs.
  static WanDepartment* get() {
    static const std::unique_ptr<WanDepartment> department = make();
    return department.get();
  }

  std::string officer_uri(int port) const {
    return department_.uri_of(department_.officer(), port);
  }
  int server_port() const { return department_.tcp_port(); }
  const testing::TemporaryDirectory& directory() const { return directory_; }
  std::string rows_file() const { return (directory_.path() / "rows.copy").string(); }

 private:
  explicit WanDepartment(const std::string& server) : department_(server) {}

  static std::unique_ptr<WanDepartment> make() {
    const std::string server = testing::TestDepartment::shared_server();
    if (server.empty()) return nullptr;
    std::unique_ptr<WanDepartment> department(new WanDepartment(server));
    if (!department->set_up()) return nullptr;
    return department;
  }

  bool set_up() const {
    std::vector<records::CaseRecord> cases;
    for (int entry = 1; entry <= year_cases; ++entry) cases.push_back(testing::filled_case(entry));
    directory_.write(year_file_name(1991), testing::year_file_bytes(cases));
    try {
      // The commits wait for no flush, only to spare the setup's time.
      const auto store = department::department_year_opener(
          officer_uri(server_port()) + "&options=-csynchronous_commit%3Doff")(kept_year);
      for (int entry = 1; entry <= year_cases; ++entry) store->write(entry, cases[entry - 1]);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "The kept year cannot be written: %s\n", error.what());
      return false;
    }
    const std::string copy = std::string("\\copy (SELECT * FROM blotbook.cases WHERE year = ") +
                             kept_year + " ORDER BY entry) TO '" + rows_file() + "'";
    return testing::run_host_command({"psql", officer_uri(server_port()), "--no-psqlrc", "--quiet",
                                      "--set=ON_ERROR_STOP=1", "--command", copy})
               .exit_status == 0;
  }

  testing::TestDepartment department_;
  testing::TemporaryDirectory directory_;
};

// The relay of one benchmark, its round trip in milliseconds the benchmark's argument.
struct Link {
  Link(const WanDepartment& department, const benchmark::State& state)
      : relay("127.0.0.1", department.server_port()), uri(department.officer_uri(relay.port())) {
    const auto round_trip = std::chrono::milliseconds(state.range(0));
    relay.set_delay(round_trip / 2);
    if (round_trip >= std::chrono::milliseconds(40)) relay.set_bandwidth(50'000'000 / 8);
  }

  // The median of a few bare statements' times through the relay; 0 when none answers.
  double round_trip_seconds() const {
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()),
                                                                  &PQfinish);
    std::vector<double> times;
    for (int trip = 0; trip < 5 && PQstatus(connection.get()) == CONNECTION_OK; ++trip) {
      times.push_back(seconds_of([&] { PQclear(PQexec(connection.get(), "SELECT 1")); }));
    }
    if (times.empty()) return 0;
    std::ranges::sort(times);
    return times[times.size() / 2];
  }

  testing::TcpRelay relay;
  std::string uri;
};

// The store's time for each iteration, and the floors kept for the counters.
struct FlooredTimes {
  void add(benchmark::State& state, double store, double floor) {
    state.SetIterationTime(store);
    store_seconds += store;
    floor_seconds += floor;
  }
  void report(benchmark::State& state, double round_trip) const {
    state.counters["ratio"] = floor_seconds > 0 ? store_seconds / floor_seconds : 0;
    state.counters["floor ms"] =
        benchmark::Counter(floor_seconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["round trip ms"] = round_trip * 1000;
  }
  double store_seconds = 0;
  double floor_seconds = 0;
};

// The department and its link, or the benchmark skipped with the reason.
std::unique_ptr<Link> link_or_skip(benchmark::State& state) {
  const WanDepartment* department = WanDepartment::get();
  if (department == nullptr) {
    state.SkipWithError("no server: BLOTBOOK_TEST_POSTGRESQL is unset or refused the setup");
    return nullptr;
  }
  return std::make_unique<Link>(*department, state);
}

// A session of an officer whose years the database's opener opens, or without one the
// year files under the data path.
struct OfficerSession {
  OfficerSession(const testing::TemporaryDirectory& directory, const std::string& data_path,
                 records::YearStoreOpener database_opener)
      : machine(host::host_disk(), directory.path()),
        session(console, {0, "", "SMITH", "JOHN", data_path, ""},
                database_opener ? std::move(database_opener)
                                : records::year_file_opener(machine.files, data_path)) {
    session.working_year = {kept_year, true, false};
  }

  std::unique_ptr<records::YearStore> open(const std::string& year) {
    return session.open_year_store(year);
  }

  void search_without_hit() {
    machine.type("NOBODY\rM");
    recordbook::run_search(session, recordbook::search_by_defendant_kind);
  }

  testing::ScriptedMachine machine;
  console::Console console{machine};
  recordbook::Session session;
};

// The officer's session on the store through the link and on the year file.
struct SessionPair {
  SessionPair(const WanDepartment& department, const Link& link)
      : on_store(department.directory(), link.uri, department::department_year_opener(link.uri)),
        on_file(department.directory(), "", {}) {}
  OfficerSession on_store;
  OfficerSession on_file;
};

// Times the operation on both sessions, after a first run of each, the store's beside the
// file's plus that many round trips.
void floored(benchmark::State& state, int round_trips,
             const std::function<void(OfficerSession&)>& operation) {
  const std::unique_ptr<Link> link = link_or_skip(state);
  if (link == nullptr) return;
  const double round_trip = link->round_trip_seconds();
  SessionPair sessions(*WanDepartment::get(), *link);
  operation(sessions.on_store);
  operation(sessions.on_file);
  FlooredTimes times;
  for (auto _ : state) {
    const double store = seconds_of([&] { operation(sessions.on_store); });
    const double file = seconds_of([&] { operation(sessions.on_file); });
    times.add(state, store, file + round_trips * round_trip);
  }
  times.report(state, round_trip);
}

void open_kept_year(benchmark::State& state) {
  floored(state, 1, [](OfficerSession& officer) {
    if (officer.open(kept_year)->record_count() != year_cases)
      std::fprintf(stderr, "The kept year is not whole\n");
  });
}

void search_without_hit(benchmark::State& state) {
  floored(state, 6, [](OfficerSession& officer) { officer.search_without_hit(); });
}

void add_one_case(benchmark::State& state) {
  const std::unique_ptr<Link> link = link_or_skip(state);
  if (link == nullptr) return;
  const double round_trip = link->round_trip_seconds();
  SessionPair sessions(*WanDepartment::get(), *link);
  const std::string year = std::to_string(next_added_year++);
  const std::unique_ptr<records::YearStore> store = sessions.on_store.open(year);
  const std::unique_ptr<records::YearStore> file = sessions.on_file.open(year);
  FlooredTimes times;
  for (auto _ : state) {
    if (store->full() || file->full()) {
      state.SkipWithError("the added year is full");
      break;
    }
    const records::CaseRecord record = testing::filled_case(store->record_count() + 1);
    const double added = seconds_of([&] { store->write(store->record_count() + 1, record); });
    const double filed = seconds_of([&] { file->write(file->record_count() + 1, record); });
    times.add(state, added, filed + 3 * round_trip);
  }
  times.report(state, round_trip);
}

void blotexport_of_year(benchmark::State& state) {
  const std::unique_ptr<Link> link = link_or_skip(state);
  if (link == nullptr) return;
  const WanDepartment& department = *WanDepartment::get();
  const std::string copy = "\\copy loaded FROM '" + department.rows_file() + "'";
  FlooredTimes times;
  for (auto _ : state) {
    // A year the store has not held, so that every row is written.
    const std::string name = year_file_name(next_loaded_year++);
    const auto file = department.directory().path() / name;
    std::filesystem::copy_file(department.directory().path() / year_file_name(1991), file);
    int exported = 0;
    const double load = seconds_of([&] {
      exported = testing::run_host_command({BLOTEXPORT_PROGRAM, "--format", "postgresql",
                                            "--output", link->uri, file.string()})
                     .exit_status;
    });
    int copied = 0;
    const double copy_seconds = seconds_of([&] {
      copied =
          testing::run_host_command(
              {"psql", link->uri, "--no-psqlrc", "--quiet", "--set=ON_ERROR_STOP=1", "--command",
               "CREATE TEMPORARY TABLE loaded (LIKE blotbook.cases)", "--command", copy})
              .exit_status;
    });
    std::filesystem::remove(file);
    if (exported != 0 || copied != 0) {
      state.SkipWithError("blotexport or psql failed");
      break;
    }
    times.add(state, load, copy_seconds);
  }
  times.report(state, link->round_trip_seconds());
}

void round_trips(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("rtt ms")->Arg(0)->Arg(10)->Arg(40)->UseManualTime();
}

BENCHMARK(open_kept_year)
    ->Name("open a kept year of 32000 cases")
    ->Apply(round_trips)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(search_without_hit)
    ->Name("search without a hit")
    ->Apply(round_trips)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(add_one_case)
    ->Name("one acknowledged add")
    ->Apply(round_trips)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(blotexport_of_year)
    ->Name("blotexport of a year of 32000 cases")
    ->Apply(round_trips)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace blotbook

BENCHMARK_MAIN();
