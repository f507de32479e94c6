// Waits on the department database: each bounded, each ended by a signal at once, the
// statement cancelled on the server, and shown to the officer while it lasts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "department/department_database.h"
#include "department/department_year_store.h"
#include "host/terminating_signal.h"
#include "machine/errors.h"
#include "recordbook/database_wait.h"
#include "testing/case_builder.h"
#include "testing/database_queries.h"
#include "testing/loopback_listener.h"
#include "testing/scenario.h"
#include "testing/terminating_signal_soon.h"
#include "testing/test_department.h"
#include "tests/department/frozen_backend.h"

namespace blotbook::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The wait of a program whose terminating signals the host sees, as blotbook's are.
machine::OutsideWait signal_ended_wait(milliseconds longest_silence = std::chrono::seconds{30}) {
  machine::OutsideWait wait;
  wait.check = host::throw_if_terminated;
  wait.longest_silence = longest_silence;
  return wait;
}

// How long something took, in milliseconds of the wall clock.
milliseconds time_of(const std::function<void()>& action) {
  const auto start = steady_clock::now();
  action();
  return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
}

// What the fatal stop said it concerns.
std::string fatal_concerning(const std::function<void()>& action) {
  try {
    action();
  } catch (const machine::FatalError& error) {
    return error.concerning();
  }
  return "no fatal stop";
}

// An administrator's LOCK TABLE, held by a session of the tables' owner until it ends.
constexpr const char* table_lock = "BEGIN; LOCK TABLE blotbook.cases IN ACCESS EXCLUSIVE MODE";

class ServerWaitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestDepartment::shared_server().empty())
      GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    department_.emplace(TestDepartment::shared_server());
  }

  std::unique_ptr<records::YearStore> open_1991(machine::OutsideWait wait,
                                                const std::string& uri_settings = "") {
    const std::string uri = department_->officer_uri() + uri_settings;
    return department::department_year_opener(uri, std::move(wait))("1991");
  }

  // The officer's connections that wait for a lock on the server.
  std::string waiting_for_a_lock() const {
    return query_outcome(department_->owner_uri(),
                         "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                         "AND usename = '" +
                             department_->officer() + "'");
  }

  std::string cases_kept() const {
    return query_outcome(department_->owner_uri(), "SELECT count(*) FROM blotbook.cases");
  }

  std::optional<TestDepartment> department_;
};

TEST_F(ServerWaitsTest, TheConnectionCarriesTheServersBoundsAndTheUrisOwnSettingsWin) {
  struct Case {
    std::string uri_settings;
    std::string settings;
  };
  const Case cases[] = {
      {"", "5s|20s|UTF8|blotbook"},
      {"&options=-c%20lock_timeout%3D1s&client_encoding=LATIN1&application_name=mine",
       "1s|20s|UTF8|mine"},
  };
  for (const Case& each : cases) {
    department::DepartmentDatabase database(department_->officer_uri() + each.uri_settings);
    database.be_ready();
    const auto shown = database.run(
        "SELECT concat_ws('|', current_setting('lock_timeout'), "
        "current_setting('statement_timeout'), current_setting('client_encoding'), "
        "current_setting('application_name'))",
        {});
    EXPECT_EQ(PQgetvalue(shown.get(), 0, 0), each.settings) << each.uri_settings;
  }
}

TEST_F(ServerWaitsTest, AWriteHeldByALockEndsOnASignalAtOnceAndIsCancelledOnTheServer) {
  const auto store = open_1991(signal_ended_wait());
  {
    DatabaseSession lock(department_->owner_uri());
    EXPECT_EQ(lock.outcome(table_lock), "");
    const TerminatingSignalSoon signal(milliseconds{300});
    EXPECT_LT(time_of([&] { EXPECT_THROW(store->write(1, filled_case(1)), machine::Interrupted); }),
              milliseconds{1000});
    // Cancelled, the write no longer waits behind the lock, which is still held.
    EXPECT_EQ(waiting_for_a_lock(), "0\n");
  }
  EXPECT_EQ(cases_kept(), "0\n");
}

TEST_F(ServerWaitsTest, AWriteHeldByALockLeftAloneEndsAtTheLockTimeout) {
  // The URI's own, shorter lock_timeout stands in for the server bound of a few seconds.
  const auto store = open_1991(signal_ended_wait(), "&options=-c%20lock_timeout%3D300ms");
  DatabaseSession lock(department_->owner_uri());
  EXPECT_EQ(lock.outcome(table_lock), "");
  EXPECT_NE(fatal_concerning([&] { store->write(1, filled_case(1)); }).find("lock timeout"),
            std::string::npos);
}

TEST_F(ServerWaitsTest, AFrozenServerEndsOnASignalAtOnceOrIsTheFatalStopAfterItsSilence) {
  {
    const auto store = open_1991(signal_ended_wait());
    const FrozenBackend frozen(department_->owner_uri(), department_->officer());
    const TerminatingSignalSoon signal(milliseconds{300});
    EXPECT_LT(time_of([&] { EXPECT_THROW(store->write(1, filled_case(1)), machine::Interrupted); }),
              milliseconds{1000});
  }
  const auto store = open_1991(signal_ended_wait(milliseconds{1500}));
  const FrozenBackend frozen(department_->owner_uri(), department_->officer());
  std::string concerning;
  const milliseconds taken =
      time_of([&] { concerning = fatal_concerning([&] { store->write(2, filled_case(2)); }); });
  EXPECT_EQ(concerning,
            "PostgreSQL: no answer from the server for 2 s: " + department_->officer_uri());
  EXPECT_GE(taken, milliseconds{1500});
  EXPECT_LT(taken, milliseconds{3000});
}

// The year given up while the server answers nothing: closing waits for nothing, and the
// next opening, which reads that answer first, ends on a signal at once. The claim was
// given up all the same.
TEST_F(ServerWaitsTest, AYearGivenUpUnansweredEndsTheNextOpeningOnASignalAtOnce) {
  const std::string uri = department_->officer_uri();
  const records::YearStoreOpener opener =
      department::department_year_opener(uri, signal_ended_wait());
  std::unique_ptr<records::YearStore> store = opener("1991");
  {
    const FrozenBackend frozen(department_->owner_uri(), department_->officer());
    EXPECT_LT(time_of([&] { store.reset(); }), milliseconds{100});
    const TerminatingSignalSoon signal(milliseconds{300});
    EXPECT_LT(time_of([&] { EXPECT_THROW(opener("1991"), machine::Interrupted); }),
              milliseconds{1000});
  }
  EXPECT_NE(department::department_year_opener(uri)("1991"), nullptr);
}

TEST_F(ServerWaitsTest, TheNoteShowsOnTheLastRowWhileAWaitLastsAndTheRowComesBack) {
  // A machine that freezes the server once the first case is acknowledged, and lets it go
  // once the note shows.
  class WatchingMachine : public RecordingMachine {
   public:
    using RecordingMachine::RecordingMachine;
    void idle(std::optional<milliseconds> timeout) override {
      if (freeze && screen_dump().find("Press <ENTER> to add another entry") != std::string::npos)
        frozen = std::exchange(freeze, {})();
      RecordingMachine::idle(timeout);
    }
    void present() override {
      RecordingMachine::present();
      if (frozen && row_text(25).find(recordbook::database_waiting_note) != std::string::npos) {
        note_row = row_text(25);
        frozen.reset();
      }
    }
    std::function<std::unique_ptr<FrozenBackend>()> freeze;
    std::unique_ptr<FrozenBackend> frozen;
    std::string note_row;
  };
  Scenario<WatchingMachine> scenario;
  const std::string uri = department_->officer_uri();
  scenario.keep_years_in(uri, department::department_year_opener(
                                  uri, recordbook::database_wait(scenario.machine, {})));
  scenario.machine.freeze = [&] {
    return std::make_unique<FrozenBackend>(department_->owner_uri(), department_->officer());
  };
  const std::string a_case = "\rjane roe\r\rm\r1\r" + std::string(9, '\r');
  type_paced(scenario.machine, "CA1991\ry" + a_case + "\r" + a_case + "M");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted) << scenario.machine.screen_dump();
  EXPECT_NE(scenario.machine.note_row.find(recordbook::database_waiting_note), std::string::npos);
  EXPECT_EQ(scenario.machine.row_text(25).find(recordbook::database_waiting_note),
            std::string::npos);
  EXPECT_EQ(cases_kept(), "2\n");
}

// A listener that takes connections and never answers them.
class SilentListener {
 public:
  std::string uri(const std::string& settings) const {
    return "postgresql://officer@127.0.0.1:" + std::to_string(listener_.port()) +
           "/cases?gssencmode=disable" + settings;
  }

 private:
  testing::LoopbackListener listener_;
};

TEST(SilentListenerTest, AConnectEndsOnASignalAtOnceAndLeftAloneAtItsTimeout) {
  const SilentListener listener;
  {
    department::DepartmentDatabase database(listener.uri(""), signal_ended_wait());
    const TerminatingSignalSoon signal(milliseconds{300});
    EXPECT_LT(time_of([&] { EXPECT_THROW(database.be_ready(), machine::Interrupted); }),
              milliseconds{1000});
  }
  department::DepartmentDatabase database(listener.uri("&connect_timeout=2"), signal_ended_wait());
  std::string concerning;
  const milliseconds taken =
      time_of([&] { concerning = fatal_concerning([&] { database.be_ready(); }); });
  EXPECT_EQ(concerning,
            "PostgreSQL: no answer from the server for 2 s: " + listener.uri("&connect_timeout=2"));
  EXPECT_LT(taken, milliseconds{3000});
}

}  // namespace
}  // namespace blotbook::testing
