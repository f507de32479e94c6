#include "postgresql/connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "postgresql/server_wait.h"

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

struct FreeOptions {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The value of a setting in a list of libpq's, "" where it has none.
std::string setting_in(const PQconninfoOption* options, std::string_view keyword) {
  for (const PQconninfoOption* option = options; option && option->keyword; ++option) {
    if (keyword == option->keyword && option->val != nullptr) return option->val;
  }
  return {};
}

// The server's bounds, then PGOPTIONS', then the URI's own: the server takes the last of
// each setting.
std::string startup_options(const ConnectionUri& uri) {
  std::string options = server_bounds;
  if (const char* environment = std::getenv("PGOPTIONS")) options += std::string(" ") + environment;
  const std::unique_ptr<PQconninfoOption, FreeOptions> parsed(
      PQconninfoParse(uri.text().c_str(), nullptr));
  if (const std::string own = setting_in(parsed.get(), "options"); !own.empty()) {
    options += " " + own;
  }
  return options;
}

// libpq's connect_timeout as the connection took it (2 s at least, as libpq counts it).
std::chrono::milliseconds connect_timeout(pg_conn* connection) {
  const std::string seconds = connection_setting(connection, "connect_timeout");
  const long timeout = std::strtol(seconds.c_str(), nullptr, 10);
  return timeout > 0 ? std::chrono::seconds(std::max(timeout, 2L))
                     : std::chrono::milliseconds::max();
}

// Drives libpq's connect to its end, each step's wait bounded as ServerWait bounds it.
void finish_connecting(pg_conn* connection, const machine::OutsideWait& outside) {
  ServerWait wait(connection, outside, false);
  wait.allow_silence(std::min(outside.longest_silence, connect_timeout(connection)));
  PostgresPollingStatusType step = PGRES_POLLING_WRITING;
  while (step != PGRES_POLLING_OK && step != PGRES_POLLING_FAILED) {
    wait.until_ready(step == PGRES_POLLING_READING ? POLLIN : POLLOUT);
    step = PQconnectPoll(connection);
  }
}

}  // namespace

void Finish::operator()(pg_conn* connection) const {
  PQfinish(connection);
}

Connection connect(const ConnectionUri& uri, const char* application,
                   const machine::OutsideWait& outside) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  // The defaults come first: the URI, expanded from dbname after them, overrides them.
  for (const Default& setting : defaults) {
    if (setting.environment != nullptr && std::getenv(setting.environment) != nullptr) continue;
    keywords.push_back(setting.keyword);
    values.push_back(setting.value);
  }
  keywords.push_back("fallback_application_name");
  values.push_back(application);
  keywords.push_back("dbname");
  values.push_back(uri.text().c_str());
  // After the URI: stored text is UTF-8 whatever the URI says, and the options hold its own.
  const std::string options = startup_options(uri);
  keywords.push_back("options");
  values.push_back(options.c_str());
  keywords.push_back("client_encoding");
  values.push_back("UTF8");
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  Connection connection(PQconnectStartParams(keywords.data(), values.data(), 1));
  if (!connection || PQstatus(connection.get()) == CONNECTION_BAD) return connection;
  PQsetNoticeProcessor(
      connection.get(), [](void*, const char*) {}, nullptr);
  finish_connecting(connection.get(), outside);
  if (PQstatus(connection.get()) == CONNECTION_OK) PQsetnonblocking(connection.get(), 1);
  return connection;
}

std::string connection_setting(const pg_conn* connection, std::string_view keyword) {
  // libpq reads the connection only, whatever its declaration says.
  const std::unique_ptr<PQconninfoOption, FreeOptions> settings(
      PQconninfo(const_cast<pg_conn*>(connection)));
  return setting_in(settings.get(), keyword);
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
