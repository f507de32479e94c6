#pragma once

#include <memory>
#include <string>

#include "export/destination.h"
#include "postgresql/connection.h"

struct pg_result;

namespace blotbook::exporter {

// A PostgreSQL database reached by a connection URI, holding the table `cases`, created
// where missing. Each year's rows are replaced in one transaction; the rows travel by
// COPY, as CSV. No message shows the URI's password; an unreadable URI throws ExportError.
class PostgresqlDestination final : public Destination {
 public:
  explicit PostgresqlDestination(const std::string& uri);

  void begin_year(int year) override;
  void add(const Row& row) override;
  void end_year() override;
  void finish() override {}

 private:
  struct Clear {
    void operator()(pg_result* result) const;
  };
  using Result = std::unique_ptr<pg_result, Clear>;

  // Runs a statement, with text parameters where given, that must succeed.
  void execute(const std::string& statement, const std::string& parameter = {});
  void send_copied_rows();
  // Throws the server's or the library's own words on one line, the password masked.
  [[noreturn]] void fail() const;

  postgresql::ConnectionUri uri_;
  postgresql::Connection connection_;
  std::string copied_;
};

}  // namespace blotbook::exporter
