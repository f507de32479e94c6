#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "testing/database_queries.h"

namespace blotbook::testing {

// The department group a login role is made in.
enum class DepartmentGroup { officer, supervisor };

struct DepartmentLogin {
  std::string name;
  DepartmentGroup group = DepartmentGroup::officer;
};

// The password test logins are made with: the one the password file PGPASSFILE names gives
// for localhost, as tools/postgresql-start writes it; empty when there is none.
std::string test_login_password();

// The statement that makes a test login of that group, with the test logins' password.
std::string login_statement(const std::string& role, DepartmentGroup group);

// A database of its own on a test server, made by department.sql as an administrator's
// role that is no superuser, and login roles for it: neither superusers nor the table's
// owner, since either passes through row-level security. Roles are the whole server's, so
// each login's role is its name with this process's own suffix, and runs side by side do
// not meet. All are dropped at the end. The logins reach the server as an officer's program
// does: over TCP to localhost with TLS verified in full against the server's own authority,
// their password from PGPASSFILE.
class TestDepartment {
 public:
  // The shared test server that BLOTBOOK_TEST_POSTGRESQL names (its owner on the socket);
  // empty when it is unset.
  static std::string shared_server();

  // The server is given as its owner's URI on the socket, as tools/postgresql-start prints
  // it. Fails the test (ADD_FAILURE) when the server cannot make them, or when PGPASSFILE
  // gives no password for its logins. `schema` is the text the administrator applies.
  explicit TestDepartment(std::string server,
                          const std::vector<DepartmentLogin>& logins = {{"officer"}},
                          const std::string& schema = department_schema());
  ~TestDepartment();
  TestDepartment(const TestDepartment&) = delete;
  TestDepartment& operator=(const TestDepartment&) = delete;

  // The login role made for the login at that place in the list.
  const std::string& role(std::size_t login) const { return roles_.at(login); }
  // The database as the tables' owner reaches it, on the socket, past row-level security.
  const std::string& owner_uri() const { return owner_uri_; }
  // The database as the server's superuser reaches it.
  const std::string& superuser_uri() const { return database_uri_; }
  // The database as a role reaches it: what that officer's BLOTBOOK.DEF holds as its data path.
  std::string uri_of(const std::string& role) const { return uri_of(role, tcp_port_); }
  // The same through another port of localhost, a relay's: the certificate still verifies.
  std::string uri_of(const std::string& role, int port) const;
  // The port the server listens on over TCP, and the authority that signed its certificate.
  int tcp_port() const { return tcp_port_; }
  const std::string& root_certificate() const { return root_certificate_; }

  // The first login's role and data path.
  const std::string& officer() const { return roles_.front(); }
  std::string officer_uri() const { return uri_of(officer()); }

 private:
  std::string server_;
  std::string database_;
  std::string owner_;
  std::string database_uri_;
  std::string owner_uri_;
  int tcp_port_ = 0;
  std::string root_certificate_;
  std::vector<std::string> roles_;
};

}  // namespace blotbook::testing
