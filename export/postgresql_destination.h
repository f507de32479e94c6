#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "export/destination.h"
#include "postgresql/connection.h"

struct pg_result;

namespace blotbook::exporter {

// The table `cases` of a PostgreSQL database reached by a connection URI: the department's
// store (department.sql), written through its functions under the year's claim, or in a
// database without it a table `cases` created as it would be where missing. The rows are
// the connecting role's own, each record's fields byte for byte as the department store keeps
// them, so that blotbook reads back the file's records. A year is written in one
// transaction, row by row in place: a changed row is updated (the store's history keeps the
// old one), an unchanged one left alone, and nothing deleted; rows past the file's last
// entry stay and are named in one warning on `warnings`, as are the server's notices. No
// message shows the URI's password; an unreadable URI throws ExportError.
class PostgresqlDestination final : public Destination {
 public:
  PostgresqlDestination(const std::string& uri, std::ostream& warnings);

  void begin_year(int year) override;
  void add(const Row& row, const records::CaseRecord& record) override;
  void end_year() override;
  void finish() override {}

 private:
  struct Clear {
    void operator()(pg_result* result) const;
  };
  using Result = std::unique_ptr<pg_result, Clear>;

  // Runs a statement with text parameters that must succeed; its rows.
  Result execute(const std::string& statement, const std::vector<std::string>& parameters = {});
  bool department_schema_found();
  void create_missing_table();
  // Throws the year's being in use unless the claim's or lock's result says it was taken.
  void claimed(const Result& result) const;
  void warn_of_later_entries();
  // Throws the server's or the library's own words on one line, the password masked.
  [[noreturn]] void fail() const;

  postgresql::ConnectionUri uri_;
  postgresql::Connection connection_;
  std::ostream& warnings_;
  bool department_ = false;
  std::string year_;
  std::string last_entry_;
};

}  // namespace blotbook::exporter
