// The department database's store against a real server, as officers and a supervisor who
// are not superusers (a superuser or the table's owner passes through row-level security).
// tools/test starts the server and names it in BLOTBOOK_TEST_POSTGRESQL; without it the
// tests are skipped.
#include "department/department_year_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/errors.h"
#include "testing/database_queries.h"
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

class DepartmentYearStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing::TestDepartment::shared_server();
    if (server_.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    ASSERT_EQ(testing::query_outcome(server_, "SELECT 1"), "1\n");
    department_.emplace(
        server_,
        std::vector<testing::DepartmentLogin>{
            {"officer"}, {"other_officer"}, {"supervisor", testing::DepartmentGroup::supervisor}});
    ASSERT_FALSE(HasFailure());
    owner_uri_ = department_->owner_uri();
    officer_ = department_->role(0);
    other_officer_ = department_->role(1);
    supervisor_ = department_->role(2);
  }

  std::string uri_of(const std::string& role) const { return department_->uri_of(role); }

  std::string server_;
  std::optional<testing::TestDepartment> department_;
  std::string owner_uri_;
  std::string officer_;
  std::string other_officer_;
  std::string supervisor_;
};

TEST_F(DepartmentYearStoreTest, EachOfficerAddsHisOwnEntriesAndEveryChangeIsKept) {
  const records::YearStoreOpener officer = department_year_opener(uri_of(officer_));
  const records::YearStoreOpener other_officer = department_year_opener(uri_of(other_officer_));
  {
    const auto store = officer("", "1991");
    const auto other_store = other_officer("", "1991");
    store->write(1, case_named("SMITH", 1));
    other_store->write(1, case_named("JONES", 1));
    other_store->write(1, case_named("JONES JR", 1));
  }
  records::CaseRecord record;
  const auto store = officer("", "1991");
  ASSERT_EQ(store->record_count(), 1);
  store->read(1, record);
  EXPECT_EQ(record, case_named("SMITH", 1));
  EXPECT_EQ(
      testing::query_outcome(
          owner_uri_, "SELECT officer, entry, name, arrest_date_iso FROM cases ORDER BY 2, 1"),
      officer_ + "|1|SMITH|1991-03-15\n" + other_officer_ + "|1|JONES JR|1991-03-15\n");
  EXPECT_EQ(
      testing::query_outcome(owner_uri_, "SELECT officer, name, changed_by FROM case_history"),
      other_officer_ + "|JONES|" + other_officer_ + "\n");
}

// What each role may do with another officer's case and with the history.
TEST_F(DepartmentYearStoreTest, RowLevelSecurityGivesEachRoleItsShare) {
  {
    const auto store = department_year_opener(uri_of(other_officer_))("", "1991");
    store->write(1, case_named("JONES", 1));
    store->write(1, case_named("JONES JR", 1));
  }
  const std::string others = "officer = '" + other_officer_ + "'";
  const std::string insert =
      "INSERT INTO cases (officer, year, entry, status, case_number, name, date_of_birth, sex, "
      "race, street, city, state, zip, offense, arrest_date, remarks_1, remarks_2, adjudication, "
      "record_number) VALUES ('" +
      other_officer_ +
      "', 1991, 2, 'active', '', '', '', '', '', "
      "'', '', '', '', '', '', '', '', '', 2)";
  struct Case {
    std::string role;
    std::string statement;
    std::string expected;
  };
  const Case cases[] = {
      {officer_, "SELECT count(*) FROM cases WHERE " + others, "0\n"},
      {supervisor_, "SELECT count(*) FROM cases WHERE " + others, "1\n"},
      {officer_,
       "WITH changed AS (UPDATE cases SET name = 'X' WHERE " + others +
           " RETURNING 1) SELECT count(*) FROM changed",
       "0\n"},
      {supervisor_, "UPDATE cases SET name = 'X'", "refused"},
      {officer_, insert, "refused"},
      {supervisor_, insert, "refused"},
      {other_officer_, "DELETE FROM cases", "refused"},
      {supervisor_, "DELETE FROM cases", "refused"},
      {other_officer_, "TRUNCATE cases", "refused"},
      {officer_, "SELECT count(*) FROM case_history", "0\n"},
      {other_officer_, "SELECT count(*) FROM case_history", "1\n"},
      {supervisor_, "SELECT count(*) FROM case_history", "1\n"},
      {other_officer_, "UPDATE case_history SET name = 'X'", "refused"},
      {other_officer_, "DELETE FROM case_history", "refused"},
      {supervisor_, "DELETE FROM case_history", "refused"},
      {other_officer_, "INSERT INTO case_history SELECT *, 'X', now() FROM cases", "refused"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(testing::query_outcome(uri_of(each.role), each.statement), each.expected)
        << each.role << ": " << each.statement;
  }
  EXPECT_EQ(testing::query_outcome(owner_uri_, "SELECT name FROM cases"), "JONES JR\n");
}

TEST_F(DepartmentYearStoreTest, EveryByteOfEveryFieldComesBack) {
  std::vector<records::CaseRecord> written(256);
  for (int code = 0; code < 256; ++code) {
    for (std::size_t at = 0; at < records::record_size; ++at) {
      written[code].bytes[at] = static_cast<char>((code + at) % 256);
    }
  }
  {
    const auto store = department_year_opener(uri_of(officer_))("", "1991");
    for (int number = 1; number <= 256; ++number) store->write(number, written[number - 1]);
  }
  std::vector<records::CaseRecord> read;
  const auto store = department_year_opener(uri_of(officer_))("", "1991");
  ASSERT_EQ(store->record_count(), 256);
  store->read_range(1, 256, read);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(read[code], written[code]) << code;
}

TEST_F(DepartmentYearStoreTest, OneProgramPerOfficerAndYear) {
  const records::YearStoreOpener first = department_year_opener(uri_of(officer_));
  const records::YearStoreOpener second = department_year_opener(uri_of(officer_));
  {
    const auto store = first("", "1991");
    EXPECT_THROW(second("", "1991"), machine::FileInUse);
    EXPECT_NE(second("", "1992"), nullptr);
    EXPECT_NE(department_year_opener(uri_of(other_officer_))("", "1991"), nullptr);
  }
  EXPECT_NE(second("", "1991"), nullptr);
}

// A start that cannot go on ends in the fatal stop, saying why and never showing a password.
TEST_F(DepartmentYearStoreTest, StartsThatCannotGoOnEndInTheFatalStop) {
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
      department_year_opener(each.uri)("", "1991");
      ADD_FAILURE() << each.uri << " opened";
    } catch (const machine::FatalError& error) {
      const std::string text = std::string(error.what()) + " " + error.concerning();
      EXPECT_NE(text.find(each.said), std::string::npos) << text;
      EXPECT_EQ(text.find("secret_word"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace blotbook::department
