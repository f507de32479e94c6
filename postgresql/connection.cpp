#include "postgresql/connection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace blotbook::postgresql {
namespace {

struct Default {
  const char* keyword;
  const char* value;
  // libpq's environment variable that sets it instead, if any.
  const char* environment;
};

// Bounds on every wait for a server: connecting, a silent peer (probed after 30 s idle,
// every 10 s, given up after 3 probes), and data the server does not acknowledge.
constexpr Default defaults[] = {
    {"connect_timeout", "10", "PGCONNECT_TIMEOUT"},
    {"keepalives", "1", nullptr},
    {"keepalives_idle", "30", nullptr},
    {"keepalives_interval", "10", nullptr},
    {"keepalives_count", "3", nullptr},
    {"tcp_user_timeout", "10000", nullptr},
};

}  // namespace

void Finish::operator()(pg_conn* connection) const {
  PQfinish(connection);
}

Connection connect(const ConnectionUri& uri) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  // The defaults come first: the URI, expanded from dbname after them, overrides them.
  for (const Default& setting : defaults) {
    if (setting.environment != nullptr && std::getenv(setting.environment) != nullptr) continue;
    keywords.push_back(setting.keyword);
    values.push_back(setting.value);
  }
  keywords.push_back("dbname");
  values.push_back(uri.text().c_str());
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  return Connection(PQconnectdbParams(keywords.data(), values.data(), 1));
}

std::vector<const char*> values_of(const std::vector<std::string>& parameters) {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
  return values;
}

std::string error_text(const pg_conn* connection, const ConnectionUri& uri) {
  std::string text;
  // libpq's further lines (an indented hint, a server's DETAIL or CONTEXT) join the first.
  bool line_start = false;
  for (const char character : std::string_view(PQerrorMessage(connection))) {
    if (character == '\n') {
      line_start = true;
    } else if (line_start && (character == ' ' || character == '\t')) {
      continue;
    } else {
      if (line_start && !text.empty()) text += "; ";
      line_start = false;
      text += character;
    }
  }
  return uri.masked(text);
}

}  // namespace blotbook::postgresql
