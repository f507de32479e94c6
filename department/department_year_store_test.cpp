// The department database's store against a real server, as officers and a supervisor who
// are not superusers (a superuser or the table's owner passes through row-level security).
// tools/test starts the server and names it in BLOTBOOK_TEST_POSTGRESQL; without it the
// tests are skipped.
#include "department/department_year_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "machine/errors.h"
#include "testing/database_queries.h"
#include "testing/tcp_relay.h"
#include "testing/test_department.h"

namespace blotbook::department {
namespace {

records::CaseRecord case_named(std::string_view name, std::int16_t number) {
  records::CaseRecord record;
  record.bytes[0] = 'Y';
  record.set_record_number(number);
  record.set_field(records::Field::name, name);
  record.set_field(records::Field::date_of_arrest, "03.15.91");
  return record;
}

// The call of the department's write function that writes entry 1 of 1991 as X, its date
// of arrest as given.
std::string write_of_entry_1(const std::string& arrest_date) {
  std::string statement = "SELECT blotbook.write_case(1991, 1, 'active', 1";
  for (int text = 0; text < 14; ++text) statement += ", 'X'";
  return statement + ", NULL, " + arrest_date + ")";
}

// How the database came by the schema: made by department.sql, or made by its version 1
// and upgraded by applying department.sql to it.
enum class Schema { made, upgraded };

class DepartmentYearStoreTest : public ::testing::TestWithParam<Schema> {
 protected:
  void SetUp() override {
    server_ = testing::TestDepartment::shared_server();
    if (server_.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    ASSERT_EQ(testing::query_outcome(server_, "SELECT 1"), "1\n");
    department_.emplace(
        server_,
        std::vector<testing::DepartmentLogin>{
            {"officer"}, {"other_officer"}, {"supervisor", testing::DepartmentGroup::supervisor}},
        GetParam() == Schema::made ? testing::department_schema()
                                   : testing::department_schema_version_1());
    owner_uri_ = department_->owner_uri();
    if (GetParam() == Schema::upgraded) {
      EXPECT_EQ(reapply(), "");
    }
    ASSERT_FALSE(HasFailure());
    officer_ = department_->role(0);
    other_officer_ = department_->role(1);
    supervisor_ = department_->role(2);
  }

  std::string uri_of(const std::string& role) const { return department_->uri_of(role); }

  // department.sql applied again by the administrator; what the server said, if anything.
  std::string reapply() const {
    return testing::query_outcome(owner_uri_, testing::department_schema());
  }

  std::string server_;
  std::optional<testing::TestDepartment> department_;
  std::string owner_uri_;
  std::string officer_;
  std::string other_officer_;
  std::string supervisor_;
};

TEST_P(DepartmentYearStoreTest, EachOfficerAddsHisOwnEntriesAndEveryChangeIsKept) {
  const records::YearStoreOpener officer = department_year_opener(uri_of(officer_));
  const records::YearStoreOpener other_officer = department_year_opener(uri_of(other_officer_));
  {
    const auto store = officer("1991");
    const auto other_store = other_officer("1991");
    store->write(1, case_named("SMITH", 1));
    other_store->write(1, case_named("JONES", 1));
    other_store->write(1, case_named("JONES JR", 1));
  }
  records::CaseRecord record;
  const auto store = officer("1991");
  ASSERT_EQ(store->record_count(), 1);
  store->read(1, record);
  EXPECT_EQ(record, case_named("SMITH", 1));
  EXPECT_EQ(testing::query_outcome(
                owner_uri_,
                "SELECT officer, entry, name, arrest_date_iso FROM blotbook.cases ORDER BY 2, 1"),
            officer_ + "|1|SMITH|1991-03-15\n" + other_officer_ + "|1|JONES JR|1991-03-15\n");
  EXPECT_EQ(testing::query_outcome(owner_uri_,
                                   "SELECT officer, name, changed_by FROM blotbook.case_history"),
            other_officer_ + "|JONES|" + other_officer_ + "\n");
}

// What each role may read, and that no role writes a table but through the officers'
// functions, which write only the calling login's own rows of a year it has claimed.
TEST_P(DepartmentYearStoreTest, EachRoleReadsItsShareAndWritesOnlyThroughTheFunctions) {
  {
    const auto store = department_year_opener(uri_of(other_officer_))("1991");
    store->write(1, case_named("JONES", 1));
    store->write(1, case_named("JONES JR", 1));
  }
  const std::string others = "officer = '" + other_officer_ + "'";
  const std::string write_statement = write_of_entry_1("NULL");
  const std::string claim = "SELECT blotbook.claim_year(1991, NULL); ";
  const std::string insert = "INSERT INTO blotbook.cases SELECT * FROM blotbook.cases";
  struct Case {
    std::string role;
    std::string statement;
    std::string expected;
  };
  const Case cases[] = {
      {officer_, "SELECT count(*) FROM blotbook.cases WHERE " + others, "0\n"},
      {supervisor_, "SELECT count(*) FROM blotbook.cases WHERE " + others, "1\n"},
      {officer_, "SELECT count(*) FROM blotbook.case_history", "0\n"},
      {other_officer_, "SELECT count(*) FROM blotbook.case_history", "1\n"},
      {supervisor_, "SELECT count(*) FROM blotbook.case_history", "1\n"},
      {other_officer_, "UPDATE blotbook.cases SET name = 'X'", "refused"},
      {other_officer_, insert, "refused"},
      {supervisor_, insert, "refused"},
      {other_officer_, "DELETE FROM blotbook.cases", "refused"},
      {supervisor_, "DELETE FROM blotbook.case_history", "refused"},
      {other_officer_, "TRUNCATE blotbook.cases", "refused"},
      {other_officer_, "SELECT FROM blotbook.cases FOR UPDATE", "refused"},
      {other_officer_, "BEGIN; LOCK TABLE blotbook.cases IN EXCLUSIVE MODE", "refused"},
      {other_officer_, "INSERT INTO blotbook.case_history SELECT *, 'X', now() FROM blotbook.cases",
       "refused"},
      {other_officer_, "SELECT count(*) FROM blotbook.year_claims", "refused"},
      {other_officer_, "DELETE FROM blotbook.officers", "refused"},
      {other_officer_, "SELECT blotbook.officers_restored()", "refused"},
      {supervisor_, claim, "refused"},
      {supervisor_, write_statement, "refused"},
      // After SET ROLE the login would write as the group: refused.
      {officer_, "SET ROLE blotbook_officer; " + claim, "refused"},
      // A write needs the year's claim, and writes the caller's own row.
      {officer_, write_statement,
       "ERROR:  the year 1991 is not claimed by this program (blotbook.claim_year)\n"},
      {officer_, claim + write_statement + "; SELECT officer, name FROM blotbook.cases",
       officer_ + "|X\n"},
      // The same write sent again, as after an answer lost, changes nothing.
      {officer_, claim + write_statement, "f\n"},
      {officer_, "SELECT count(*) FROM blotbook.case_history", "0\n"},
  };
  for (const Case& each : cases) {
    const std::string outcome = testing::query_outcome(uri_of(each.role), each.statement);
    EXPECT_EQ(outcome.substr(0, outcome.find("CONTEXT:")), each.expected)
        << each.role << ": " << each.statement;
  }
  EXPECT_EQ(
      testing::query_outcome(owner_uri_, "SELECT officer, name FROM blotbook.cases ORDER BY 1"),
      officer_ + "|X\n" + other_officer_ + "|JONES JR\n");
}

// The history's time is the change's own, not its transaction's start.
TEST_P(DepartmentYearStoreTest, AChangeIsRecordedAtItsOwnTime) {
  // One string is one transaction: the second write comes 2 s into it.
  EXPECT_EQ(
      testing::query_outcome(uri_of(officer_),
                             "SELECT blotbook.claim_year(1991, NULL); " + write_of_entry_1("NULL") +
                                 "; SELECT pg_sleep(2); " + write_of_entry_1("DATE '1991-03-15'") +
                                 "; SELECT max(changed_at) - now() >= interval '2 s' "
                                 "FROM blotbook.case_history"),
      "t\n");
}

TEST_P(DepartmentYearStoreTest, EveryByteOfEveryFieldComesBack) {
  std::vector<records::CaseRecord> written(256);
  for (int code = 0; code < 256; ++code) {
    for (std::size_t at = 0; at < records::record_size; ++at) {
      written[code].bytes[at] = static_cast<char>((code + at) % 256);
    }
  }
  {
    const auto store = department_year_opener(uri_of(officer_))("1991");
    for (int number = 1; number <= 256; ++number) store->write(number, written[number - 1]);
  }
  std::vector<records::CaseRecord> read;
  const auto store = department_year_opener(uri_of(officer_))("1991");
  ASSERT_EQ(store->record_count(), 256);
  store->read_range(1, 256, read);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(read[code], written[code]) << code;
}

// The names of the officer's cases of 1991 as the opener gives them, blanks trimmed.
std::vector<std::string> names_in_1991(const records::YearStoreOpener& opener) {
  const auto store = opener("1991");
  std::vector<std::string> names;
  for (int entry = 1; entry <= store->record_count(); ++entry) {
    records::CaseRecord record;
    store->read(entry, record);
    const std::string name = record.field(records::Field::name);
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

// The year a run keeps is read again only where something else wrote it meanwhile. A row
// changed behind the department's triggers, as none of its programs changes one, shows
// whether a store read it again.
TEST_P(DepartmentYearStoreTest, AKeptYearTakesOnlyTheRowsWrittenElsewhereSince) {
  const records::YearStoreOpener opener = department_year_opener(uri_of(officer_));
  {
    const auto store = opener("1991");
    for (std::int16_t entry = 1; entry <= 3; ++entry)
      store->write(entry, case_named("SMITH", entry));
    store->write(1, case_named("SMITH", 1));
  }
  const auto unseen = [&](const std::string& change) {
    EXPECT_EQ(testing::query_outcome(department_->superuser_uri(),
                                     "SET session_replication_role = replica; " + change),
              "");
  };
  unseen("UPDATE blotbook.cases SET name = 'UNSEEN' WHERE entry IN (1, 3)");
  using Names = std::vector<std::string>;
  // Its own writes are no one else's.
  EXPECT_EQ(names_in_1991(opener), (Names{"SMITH", "SMITH", "SMITH"}));
  {
    // Another program of the officer, the year given up by the first a moment before.
    const auto other = department_year_opener(uri_of(officer_))("1991");
    other->write(2, case_named("JONES", 2));
    other->write(4, case_named("BROWN", 4));
  }
  EXPECT_EQ(names_in_1991(opener), (Names{"SMITH", "JONES", "SMITH", "BROWN"}));
  // Fewer entries than kept, whatever the mark says: the whole year again.
  unseen("DELETE FROM blotbook.cases WHERE entry = 4");
  EXPECT_EQ(names_in_1991(opener), (Names{"UNSEEN", "JONES", "UNSEEN"}));
}

// Two programs of the officer exclude each other; what a colleague or a supervisor holds,
// the old advisory key of the officer's year included, does not.
TEST_P(DepartmentYearStoreTest, OneProgramPerOfficerAndYear) {
  testing::DatabaseSession colleague(uri_of(other_officer_));
  EXPECT_EQ(colleague.outcome("SELECT pg_advisory_lock(oid::bigint * 65536 + 1991), "
                              "blotbook.claim_year(1991, NULL) FROM pg_roles WHERE rolname = '" +
                              officer_ + "'"),
            "|t\n");
  testing::DatabaseSession supervisor(uri_of(supervisor_));
  EXPECT_EQ(supervisor.outcome("SELECT pg_advisory_lock_shared(oid::bigint * 65536 + 1992) FROM "
                               "pg_roles WHERE rolname = '" +
                               officer_ + "'"),
            "\n");
  const records::YearStoreOpener first = department_year_opener(uri_of(officer_));
  const records::YearStoreOpener second = department_year_opener(uri_of(officer_));
  {
    const auto store = first("1991");
    EXPECT_THROW(second("1991"), machine::FileInUse);
    EXPECT_NE(second("1992"), nullptr);
    // The colleague's own claim is his, and excludes his own second program alone.
    EXPECT_THROW(department_year_opener(uri_of(other_officer_))("1991"), machine::FileInUse);
  }
  EXPECT_NE(second("1991"), nullptr);
}

// Whether the year opens within two seconds: the server frees a dead program's claim as
// soon as it sees its backend end.
bool opens_soon(const records::YearStoreOpener& opener) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    try {
      return opener("1991") != nullptr;
    } catch (const machine::FileInUse&) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
}

// A case typed while the link is down goes in only over what the program kept: another
// program of the officer that took the year meanwhile and wrote it is not written over.
TEST_P(DepartmentYearStoreTest, ACaseTypedOverALostLinkIsNotWrittenOverAnotherProgramsWrite) {
  const records::YearStoreOpener first = department_year_opener(uri_of(officer_));
  const auto store = first("1991");
  store->write(1, case_named("SMITH", 1));
  EXPECT_EQ(testing::query_outcome(department_->superuser_uri(),
                                   "SELECT count(pg_terminate_backend(pid)) > 0 FROM "
                                   "pg_stat_activity WHERE usename = '" +
                                       officer_ + "'"),
            "t\n");
  ASSERT_TRUE(opens_soon(department_year_opener(uri_of(officer_))));
  department_year_opener(uri_of(officer_))("1991")->write(2, case_named("JONES", 2));
  try {
    store->write(2, case_named("BROWN", 2));
    ADD_FAILURE() << "written over the other program's case";
  } catch (const machine::FatalError& error) {
    EXPECT_NE(std::string(error.concerning()).find("written by another program of this officer"),
              std::string::npos)
        << error.concerning();
  }
  EXPECT_EQ(testing::query_outcome(uri_of(officer_),
                                   "SELECT entry, name FROM blotbook.cases ORDER BY entry"),
            "1|SMITH\n2|JONES\n");
}

TEST_P(DepartmentYearStoreTest, AProgramThatEndsWithoutGivingTheYearUpFreesIt) {
  const records::YearStoreOpener opener = department_year_opener(uri_of(officer_));
  testing::DatabaseSession closed(uri_of(officer_));
  EXPECT_EQ(closed.outcome("SELECT blotbook.claim_year(1991, NULL)"), "t\n");
  EXPECT_THROW(opener("1991"), machine::FileInUse);
  closed.close();
  EXPECT_TRUE(opens_soon(opener));

  // A program killed while it holds the year.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t program = ::fork();
  if (program == 0) {
    testing::DatabaseSession claimed(uri_of(officer_));
    const bool held = claimed.outcome("SELECT blotbook.claim_year(1991, NULL)") == "t\n";
    if (::write(ready[1], held ? "t" : "f", 1) == 1) ::pause();
    ::_exit(1);
  }
  ::close(ready[1]);
  char held = 0;
  EXPECT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 't');
  EXPECT_THROW(opener("1991"), machine::FileInUse);
  ::kill(program, SIGKILL);
  ::waitpid(program, nullptr, 0);
  EXPECT_TRUE(opens_soon(opener));
}

// Rows are kept under the officer's name for the role that wrote them: a login made again
// under the name of a dropped officer reaches none, until the administrator says a restore
// made the roles anew.
TEST_P(DepartmentYearStoreTest, ALoginMadeAgainUnderADroppedNameReachesNone) {
  department_year_opener(uri_of(officer_))("1991")->write(1, case_named("SMITH", 1));
  EXPECT_EQ(testing::query_outcome(
                server_, "DROP ROLE " + officer_ + "; " +
                             testing::login_statement(officer_, testing::DepartmentGroup::officer)),
            "");
  EXPECT_EQ(testing::query_outcome(uri_of(officer_), "SELECT count(*) FROM blotbook.cases"), "0\n");
  try {
    department_year_opener(uri_of(officer_))("1991");
    ADD_FAILURE() << "opened";
  } catch (const machine::FatalError& error) {
    EXPECT_NE(std::string(error.concerning()).find("is an earlier officer's"), std::string::npos)
        << error.concerning();
  }
  EXPECT_EQ(testing::query_outcome(owner_uri_, "SELECT blotbook.officers_restored()"), "1\n");
  EXPECT_EQ(department_year_opener(uri_of(officer_))("1991")->record_count(), 1);
}

// A colleague's schema named as the officer, first on his search path, with a table and
// functions named as the department's, stands in for nothing.
TEST_P(DepartmentYearStoreTest, AColleaguesSchemaNamedAsTheOfficerStandsInForNothing) {
  EXPECT_EQ(testing::query_outcome(owner_uri_,
                                   "DO $$ BEGIN EXECUTE format('GRANT CREATE ON DATABASE %I TO " +
                                       other_officer_ + "', current_database()); END $$"),
            "");
  EXPECT_EQ(
      testing::query_outcome(uri_of(other_officer_),
                             "CREATE SCHEMA " + officer_ + "; GRANT USAGE ON SCHEMA " + officer_ +
                                 " TO PUBLIC; CREATE TABLE " + officer_ +
                                 ".cases (LIKE blotbook.cases); GRANT ALL ON " + officer_ +
                                 ".cases TO PUBLIC; CREATE FUNCTION " + officer_ +
                                 ".pg_backend_pid() RETURNS integer LANGUAGE sql AS 'SELECT 0'; "
                                 "GRANT EXECUTE ON FUNCTION " +
                                 officer_ + ".pg_backend_pid() TO PUBLIC"),
      "");
  {
    const auto store = department_year_opener(uri_of(officer_))("1991");
    store->write(1, case_named("SMITH", 1));
  }
  EXPECT_EQ(department_year_opener(uri_of(officer_))("1991")->record_count(), 1);
  EXPECT_EQ(testing::query_outcome(owner_uri_, "SELECT count(*) FROM " + officer_ + ".cases"),
            "0\n");
}

// department.sql applied again during a colleague's open transaction on the tables: as it
// changes nothing, it takes no lock and the officer goes on; where it must change a table
// held so, it gives up within seconds, says so, and changes nothing.
TEST_P(DepartmentYearStoreTest, AppliedAgainItHoldsNoOfficerUpForLong) {
  const auto seconds_of = [](const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto store = department_year_opener(uri_of(officer_))("1991");
  store->write(1, case_named("SMITH", 1));
  {
    // It locks none of the tables that hold cases: the strongest lock on them, held
    // elsewhere, holds it up not.
    testing::DatabaseSession holder(owner_uri_);
    EXPECT_EQ(holder.outcome("BEGIN; LOCK TABLE blotbook.cases, blotbook.case_history, "
                             "blotbook.officers, blotbook.year_claims"),
              "");
    EXPECT_LT(seconds_of([&] { EXPECT_EQ(reapply(), ""); }), 1.0);
  }
  testing::DatabaseSession colleague(uri_of(other_officer_));
  EXPECT_EQ(colleague.outcome("BEGIN; SELECT count(*) FROM blotbook.cases, blotbook.case_history"),
            "0\n");
  EXPECT_LT(seconds_of([&] { EXPECT_EQ(reapply(), ""); }), 1.0);
  EXPECT_LT(seconds_of([&] { store->write(2, case_named("JONES", 2)); }), 1.0);

  // Row-level security on the history, lost by a slip, is a change to make.
  EXPECT_EQ(colleague.outcome("ROLLBACK"), "");
  EXPECT_EQ(testing::query_outcome(owner_uri_,
                                   "ALTER TABLE blotbook.case_history DISABLE ROW LEVEL SECURITY"),
            "");
  EXPECT_EQ(colleague.outcome("BEGIN; SELECT count(*) FROM blotbook.case_history"), "0\n");
  std::string refused;
  std::thread administrator([&] { refused = reapply(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The update's history waits behind the administrator's lock until he gives up.
  EXPECT_LT(seconds_of([&] { store->write(1, case_named("SMITH JR", 1)); }), 5.0);
  administrator.join();
  EXPECT_NE(refused.find("department.sql changed nothing: another session holds a lock"),
            std::string::npos)
      << refused;
  EXPECT_EQ(
      testing::query_outcome(
          owner_uri_,
          "SELECT relrowsecurity FROM pg_class WHERE oid = 'blotbook.case_history'::regclass"),
      "f\n");
  EXPECT_EQ(colleague.outcome("ROLLBACK"), "");
  EXPECT_EQ(reapply(), "");
  EXPECT_EQ(
      testing::query_outcome(
          owner_uri_,
          "SELECT relrowsecurity FROM pg_class WHERE oid = 'blotbook.case_history'::regclass"),
      "t\n");
}

// A start that cannot go on ends in the fatal stop, saying why and never showing a password.
TEST_P(DepartmentYearStoreTest, StartsThatCannotGoOnEndInTheFatalStop) {
  struct Case {
    std::string uri;
    std::string said;
  };
  const Case cases[] = {
      {"postgresql://officer:secret_word@/postgres?host=/nowhere", "~/.pgpass"},
      {"postgresql:///postgres?host=/nowhere&password=secret_word", "~/.pgpass"},
      {"postgresql:///postgres?host=/nowhere", "No such file or directory"},
      {server_, "apply department.sql"},
      // Over TCP the server does not say whether the role exists.
      {uri_of("nobody_here"), "password authentication failed for user \"nobody_here\""},
  };
  for (const Case& each : cases) {
    try {
      department_year_opener(each.uri)("1991");
      ADD_FAILURE() << each.uri << " opened";
    } catch (const machine::FatalError& error) {
      const std::string text = std::string(error.what()) + " " + error.concerning();
      EXPECT_NE(text.find(each.said), std::string::npos) << text;
      EXPECT_EQ(text.find("secret_word"), std::string::npos) << text;
    }
  }
}

// A version-1 database, its rows and history written as version 1 let officers write them,
// upgraded in place: everything kept, and written from then on as version 2 writes.
TEST(DepartmentSchemaUpgrade, RowsAndHistoryOfVersion1StayAndTheStoreGoesOnWithThem) {
  const std::string server = testing::TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const testing::TestDepartment department(server, {{"officer"}, {"retired"}},
                                           testing::department_schema_version_1());
  std::string values = "1991, 1, 'active', '', 'SMITH', '', '', '', '', '', '', '', '', '03.15.91'";
  values += ", '', '', '', NULL, '1991-03-15', 1";
  for (const std::string& role : {department.role(0), department.role(1)}) {
    EXPECT_EQ(testing::query_outcome(
                  department.uri_of(role),
                  "INSERT INTO cases (year, entry, status, case_number, name, date_of_birth, sex, "
                  "race, street, city, state, zip, offense, arrest_date, remarks_1, remarks_2, "
                  "adjudication, date_of_birth_iso, arrest_date_iso, record_number) VALUES (" +
                      values + "); UPDATE cases SET name = 'SMITH, JOHN'"),
              "");
  }
  EXPECT_EQ(testing::query_outcome(server, "DROP ROLE " + department.role(1)), "");
  EXPECT_EQ(testing::query_outcome(department.owner_uri(), testing::department_schema()), "");

  const std::string kept =
      "SELECT officer, name, (SELECT string_agg(name || ' by ' || changed_by, ',') FROM "
      "blotbook.case_history h WHERE h.officer = c.officer) FROM blotbook.cases c ORDER BY 1";
  const std::string before = department.role(0) + "|SMITH, JOHN|SMITH by " + department.role(0) +
                             "\n" + department.role(1) + "|SMITH, JOHN|SMITH by " +
                             department.role(1) + "\n";
  EXPECT_EQ(testing::query_outcome(department.owner_uri(), kept), before);
  EXPECT_EQ(testing::query_outcome(
                department.owner_uri(),
                "SELECT to_regclass('public.cases'), to_regclass('public.blotbook_schema')"),
            "|\n");
  {
    const auto store = department_year_opener(department.officer_uri())("1991");
    ASSERT_EQ(store->record_count(), 1);
    records::CaseRecord record;
    store->read(1, record);
    EXPECT_EQ(record.field(records::Field::name).substr(0, 11), "SMITH, JOHN");
    store->write(2, case_named("JONES", 2));
  }
  EXPECT_EQ(
      testing::query_outcome(department.officer_uri(), "UPDATE blotbook.cases SET name = 'X'"),
      "refused");
  // The dropped officer's name, made again, reaches nothing of his.
  EXPECT_EQ(
      testing::query_outcome(
          server, testing::login_statement(department.role(1), testing::DepartmentGroup::officer)),
      "");
  EXPECT_EQ(testing::query_outcome(department.uri_of(department.role(1)),
                                   "SELECT count(*) FROM blotbook.cases"),
            "0\n");
  EXPECT_EQ(testing::query_outcome(department.owner_uri(), testing::department_schema()), "");
  EXPECT_EQ(testing::query_outcome(department.owner_uri(), "SELECT count(*) FROM blotbook.cases"),
            "3\n");
}

// The round trips each step waits for, through a link on which a round trip takes far
// longer than anything else here: at most n where it ends within n + 1 trips' time.
TEST(DepartmentRoundTrips, AKeptYearOpensInOneTripAndItsClaimIsGivenUpInNone) {
  const std::string server = testing::TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const testing::TestDepartment department(server);
  testing::TcpRelay relay("127.0.0.1", department.tcp_port());
  constexpr std::chrono::milliseconds trip{400};
  relay.set_delay(trip / 2);
  const records::YearStoreOpener opener =
      department_year_opener(department.uri_of(department.officer(), relay.port()));
  const auto trips_of = [&](const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return (std::chrono::steady_clock::now() - start) / trip;
  };
  std::unique_ptr<records::YearStore> store;
  // Connecting over TLS with a SCRAM password takes libpq six; then the opening and the read.
  EXPECT_LE(trips_of([&] { store = opener("1991"); }), 6 + 2);
  EXPECT_LE(trips_of([&] { store->write(1, case_named("SMITH", 1)); }), 1);
  EXPECT_EQ(trips_of([&] { store.reset(); }), 0);
  // The officer's next menu choice comes later than the release's answer.
  std::this_thread::sleep_for(trip);
  EXPECT_LE(trips_of([&] { store = opener("1991"); }), 1);
  store.reset();
  std::this_thread::sleep_for(trip);
  {
    const auto other = department_year_opener(department.officer_uri())("1991");
    other->write(2, case_named("JONES", 2));
  }
  EXPECT_LE(trips_of([&] { store = opener("1991"); }), 2);
  EXPECT_EQ(store->record_count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Schemas, DepartmentYearStoreTest,
                         ::testing::Values(Schema::made, Schema::upgraded),
                         [](const ::testing::TestParamInfo<Schema>& schema) {
                           return schema.param == Schema::made ? "Made" : "UpgradedFromVersion1";
                         });

}  // namespace
}  // namespace blotbook::department
