// The department's logins reach the server as officers' programs do: over TCP, with the
// server's certificate verified in full. A link that TLS does not vouch for is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "department/department_year_store.h"
#include "testing/case_builder.h"
#include "testing/database_queries.h"
#include "testing/host_command.h"
#include "testing/tcp_relay.h"
#include "testing/temporary_directory.h"
#include "testing/test_department.h"

namespace blotbook::testing {
namespace {

// A certificate authority of its own, which signed nothing the server shows.
std::string stranger_authority(const TemporaryDirectory& directory) {
  const std::string certificate = (directory.path() / "stranger.crt").string();
  const std::string key = (directory.path() / "stranger.key").string();
  EXPECT_EQ(run_host_command({"openssl", "genpkey", "-algorithm", "EC", "-pkeyopt",
                              "ec_paramgen_curve:prime256v1", "-out", key})
                .exit_status,
            0);
  EXPECT_EQ(run_host_command({"openssl", "req", "-x509", "-key", key, "-days", "1", "-subj",
                              "/CN=localhost", "-out", certificate})
                .exit_status,
            0);
  return certificate;
}

TEST(VerifiedLink, OnlyTheServersOwnCertificateUnderItsNameWithTLSIsAccepted) {
  const std::string server = TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const TestDepartment department(server);
  const TemporaryDirectory directory;
  struct Case {
    std::string link;
    std::string parameters;  // added to the officer's URI, in place of its own
    std::string outcome;     // the rows, or a part of the refusal
  };
  const Case cases[] = {
      {"as the officer's program", "", "on\n"},
      {"another authority", "&sslrootcert=" + stranger_authority(directory),
       "certificate verify failed"},
      {"a name the certificate does not hold", "&host=stranger.invalid&hostaddr=127.0.0.1",
       "does not match host name \"stranger.invalid\""},
      {"no TLS", "&sslmode=disable", "no encryption"},
      {"no password", "&passfile=" + (directory.path() / "none").string(), "no password supplied"},
  };
  for (const Case& each : cases) {
    const std::string outcome =
        query_outcome(department.officer_uri() + each.parameters, "SHOW ssl");
    EXPECT_NE(outcome.find(each.outcome), std::string::npos) << each.link << ": " << outcome;
  }
}

// A relay of localhost stands between the program and the server as a network would, and the
// server's certificate still verifies through it.
TEST(VerifiedLink, ThroughARelayTheStoreWorksAsDirectly) {
  const std::string server = TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const TestDepartment department(server);
  const TcpRelay relay("127.0.0.1", department.tcp_port());
  const std::string relayed = department.uri_of(department.officer(), relay.port());
  EXPECT_EQ(query_outcome(relayed, "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"),
            "t\n");
  const std::vector<records::CaseRecord> cases = {filled_case(1), filled_case(2)};
  {
    const auto store = department::department_year_opener(relayed)("1991");
    for (int entry = 1; entry <= 2; ++entry) store->write(entry, cases[entry - 1]);
  }
  const auto store = department::department_year_opener(department.officer_uri())("1991");
  std::vector<records::CaseRecord> read;
  store->read_range(1, store->record_count(), read);
  EXPECT_EQ(read, cases);
}

}  // namespace
}  // namespace blotbook::testing
