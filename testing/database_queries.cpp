/*
 * Gives database tests the schema texts and a libpq connection whose results come back as strings,
 * so that rows, a refusal and an error can be compared alike. A connection error, or the closing,
 * stays in failed_, and from then on outcome() answers with that text without asking the server.
 */
#include "testing/database_queries.h"

#include <libpq-fe.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace blotbook::testing {
namespace {

constexpr const char* insufficient_privilege = "42501";

std::string text_of(const char* path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::string department_schema() {
  return text_of(BLOTBOOK_DEPARTMENT_SQL);
}

std::string department_schema_version_1() {
  return text_of(BLOTBOOK_DEPARTMENT_VERSION_1_SQL);
}

DatabaseSession::DatabaseSession(const std::string& uri) : connection_(PQconnectdb(uri.c_str())) {
  if (PQstatus(connection_) != CONNECTION_OK) failed_ = PQerrorMessage(connection_);
}

DatabaseSession::~DatabaseSession() {
  close();
}

void DatabaseSession::close() {
  PQfinish(connection_);
  // The destructor closes again after an explicit close(); PQfinish ignores a null pointer, so
  // clearing it prevents a second release.
  connection_ = nullptr;
  if (failed_.empty()) failed_ = "closed";
}

std::string DatabaseSession::outcome(const std::string& statements) {
  if (!failed_.empty()) return failed_;
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(
      PQexec(connection_, statements.c_str()), &PQclear);
  if (PQresultStatus(result.get()) == PGRES_FATAL_ERROR) {
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    if (state != nullptr && std::string(state) == insufficient_privilege) return "refused";
    return PQresultErrorMessage(result.get());
  }
  std::string rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      // Columns 1991 and 4 give "1991|4" and a line end; libpq returns SQL NULL as an empty text,
      // so the two look the same here.
      rows += std::string(column > 0 ? "|" : "") + PQgetvalue(result.get(), row, column);
    }
    rows += '\n';
  }
  return rows;
}

std::string query_outcome(const std::string& uri, const std::string& statement) {
  return DatabaseSession(uri).outcome(statement);
}

}  // namespace blotbook::testing
