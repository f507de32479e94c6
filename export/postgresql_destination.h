#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "export/destination.h"
#include "host/signals_ending_wait.h"
#include "postgresql/connection.h"
#include "postgresql/waited_statement.h"

namespace blotbook::exporter {

// The table `cases` of a PostgreSQL database reached by a connection URI: the department's
// store (department.sql), written through its functions under the year's claim, or in a
// database without it a table `cases` created as it would be where missing. The rows are
// the connecting role's own, each record's fields byte for byte as the department store keeps
// them, so that blotbook reads back the file's records. A year goes over in one COPY, sent
// as the file is read, and is written in one statement of the same transaction: a changed
// row is updated (the store's history keeps the old one), an unchanged one left alone, and
// nothing deleted; rows past the file's last
// entry stay and are named in one warning on `warnings`, as are the server's notices. No
// message shows the URI's password; an unreadable URI throws ExportError. Every wait on the
// server is bounded (no answer for 30 s is an ExportError naming the database) and ends on
// SIGINT, SIGTERM, SIGHUP or SIGQUIT, its statement cancelled and the program ended by the
// signal; on a terminal (`waits_noted`), a wait of more than a second says so on `warnings`.
class PostgresqlDestination final : public Destination {
 public:
  PostgresqlDestination(const std::string& uri, std::ostream& warnings, bool waits_noted);

  void begin_year(int year) override;
  void add(const Row& row, const records::CaseRecord& record) override;
  void end_year() override;
  void finish() override {}

 private:
  using Result = postgresql::Result;

  // Runs a statement with text parameters that must succeed; its rows.
  Result execute(const std::string& statement, const std::vector<std::string>& parameters = {});
  // Runs statements without parameters in one round trip, as execute does; the last one's rows.
  Result script(const std::string& statements);
  // The result, when it is a success; the server's words otherwise.
  Result checked(Result result) const;
  // What a wait on the server gives, when it must succeed; silence is an ExportError.
  template <typename Waited>
  Result succeeded(Waited statement);
  bool department_schema_found();
  void create_missing_table();
  // Throws the year's being in use unless the claim's or lock's result says it was taken.
  void claimed(const Result& result) const;
  // Sends the rows gathered so far.
  void send_rows();
  // Warns of the entries that `later` counts past the file's last.
  void warn_of_later_entries(const Result& later);
  // Throws the server's or the library's own words on one line, the password masked.
  [[noreturn]] void fail() const;

  // First: a signal noted and never thrown takes its course once the connection has closed.
  host::SignalsEndingWait signals_;
  postgresql::ConnectionUri uri_;
  std::ostream& warnings_;
  machine::OutsideWait wait_;
  postgresql::Connection connection_;
  postgresql::CopyIn copy_;
  bool department_ = false;
  std::string year_;
  std::string last_entry_;
  // The year's rows not yet sent, in COPY's text form.
  std::string rows_;
};

}  // namespace blotbook::exporter
