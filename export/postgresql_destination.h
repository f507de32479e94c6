#pragma once

#include <memory>
#include <string>

#include "export/destination.h"

struct pg_conn;
struct pg_result;

namespace blotbook::exporter {

// A PostgreSQL database reached by a connection URI, holding the table `cases`, created
// where missing. Each year's rows are replaced in one transaction; the rows travel by
// COPY, as CSV.
class PostgresqlDestination final : public Destination {
 public:
  explicit PostgresqlDestination(const std::string& uri);

  void begin_year(int year) override;
  void add(const Row& row) override;
  void end_year() override;
  void finish() override {}

 private:
  struct Finish {
    void operator()(pg_conn* connection) const;
  };
  struct Clear {
    void operator()(pg_result* result) const;
  };
  using Result = std::unique_ptr<pg_result, Clear>;

  // Runs a statement, with text parameters where given, that must succeed.
  void execute(const std::string& statement, const std::string& parameter = {});
  void send_copied_rows();
  // Throws the server's or the library's own words, its trailing newline dropped.
  [[noreturn]] void fail() const;

  std::unique_ptr<pg_conn, Finish> connection_;
  std::string copied_;
};

}  // namespace blotbook::exporter
