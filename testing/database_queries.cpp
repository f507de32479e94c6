/*
 * Runs a statement on a connection of its own and turns whatever happens, be it rows, a refusal or
 * an error message, into one string a test can compare.
 */
#include "testing/database_queries.h"

#include <libpq-fe.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace blotbook::testing {
namespace {

constexpr const char* insufficient_privilege = "42501";

}  // namespace

std::string department_schema() {
  // A file that cannot be opened gives an empty text, not an exception.
  std::ifstream file(BLOTBOOK_DEPARTMENT_SQL);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string query_outcome(const std::string& uri, const std::string& statement) {
  const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()),
                                                                &PQfinish);
  // The message belongs to the connection, so it is copied into the returned string before
  // PQfinish runs.
  if (PQstatus(connection.get()) != CONNECTION_OK) return PQerrorMessage(connection.get());
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(
      PQexec(connection.get(), statement.c_str()), &PQclear);
  if (PQresultStatus(result.get()) == PGRES_FATAL_ERROR) {
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    // A fixed word spares tests the server's wording, which varies with its language.
    if (state != nullptr && std::string(state) == insufficient_privilege) return "refused";
    return PQresultErrorMessage(result.get());
  }
  std::string rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      // A NULL reads as an empty string: 1, NULL, a becomes "1||a".
      rows += std::string(column > 0 ? "|" : "") + PQgetvalue(result.get(), row, column);
    }
    rows += '\n';
  }
  return rows;
}

}  // namespace blotbook::testing
