#include "postgresql/waited_statement.h"

#include <libpq-fe.h>
#include <poll.h>

#include <exception>

#include "postgresql/connection.h"
#include "postgresql/server_wait.h"

namespace blotbook::postgresql {
namespace {

// Sends all that libpq holds to send; false when the connection failed on the way.
bool flushed(pg_conn* connection, ServerWait& wait) {
  int left;
  while ((left = PQflush(connection)) == 1) {
    // The server may answer (an error) before it takes all: its bytes are read meanwhile.
    wait.until_ready(POLLIN | POLLOUT);
    if (PQconsumeInput(connection) == 0) return false;
  }
  return left == 0;
}

// Sends what `send` queued, then reads until libpq holds a whole result; false when the
// connection failed on the way.
bool sent_and_answered(pg_conn* connection, ServerWait& wait) {
  if (!flushed(connection, wait)) return false;
  while (PQisBusy(connection) != 0) {
    wait.until_ready(POLLIN);
    if (PQconsumeInput(connection) == 0) return false;
  }
  return true;
}

bool failed(const Result& result) {
  const ExecStatusType status = PQresultStatus(result.get());
  return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_OUT &&
         status != PGRES_COPY_IN;
}

// The answer to what was sent: every result read, the first failure kept; a COPY's start
// ends the reading, with the connection in the copy.
Result answer(pg_conn* connection, ServerWait& wait) {
  Result kept;
  while (true) {
    // A lost connection leaves libpq's error result to read without waiting.
    sent_and_answered(connection, wait);
    Result result(PQgetResult(connection));
    if (!result) return kept;
    const ExecStatusType status = PQresultStatus(result.get());
    const bool copying = status == PGRES_COPY_OUT || status == PGRES_COPY_IN;
    if (!kept || !failed(kept)) kept = std::move(result);
    if (copying) return kept;
  }
}

template <typename Send>
Result sent(pg_conn* connection, const machine::OutsideWait& outside, Send send) {
  if (send() == 0) return nullptr;
  ServerWait wait(connection, outside, true);
  return answer(connection, wait);
}

}  // namespace

void Clear::operator()(pg_result* result) const {
  PQclear(result);
}

Result execute(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
               const std::vector<std::string>& parameters) {
  const std::vector<const char*> values = values_of(parameters);
  return sent(connection, outside, [&] {
    return PQsendQueryParams(connection, statement, static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0);
  });
}

Result execute_script(pg_conn* connection, const machine::OutsideWait& outside,
                      const std::string& statements) {
  return sent(connection, outside, [&] { return PQsendQuery(connection, statements.c_str()); });
}

bool send_only(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
               const std::vector<std::string>& parameters) {
  const std::vector<const char*> values = values_of(parameters);
  if (PQsendQueryParams(connection, statement, static_cast<int>(values.size()), nullptr,
                        values.data(), nullptr, nullptr, 0) == 0) {
    return false;
  }
  ServerWait wait(connection, outside, false);
  return flushed(connection, wait);
}

Result answer_of_sent(pg_conn* connection, const machine::OutsideWait& outside) {
  ServerWait wait(connection, outside, true);
  return answer(connection, wait);
}

Result copy_out(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
                const std::function<void(std::string_view)>& row) {
  if (PQsendQuery(connection, statement) == 0) return nullptr;
  ServerWait wait(connection, outside, true);
  Result started = answer(connection, wait);
  if (PQresultStatus(started.get()) != PGRES_COPY_OUT) return started;
  std::exception_ptr refused;
  while (true) {
    char* buffer = nullptr;
    const int length = PQgetCopyData(connection, &buffer, 1);
    if (length == 0) {
      wait.until_ready(POLLIN);
      if (PQconsumeInput(connection) == 0) break;
      continue;
    }
    if (length < 0) break;
    const std::unique_ptr<char, void (*)(void*)> held(buffer, PQfreemem);
    if (refused) continue;
    std::string_view line(buffer, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) line.remove_suffix(1);
    try {
      row(line);
    } catch (...) {
      refused = std::current_exception();
    }
  }
  Result finished = answer(connection, wait);
  if (refused && !failed(finished)) std::rethrow_exception(refused);
  return finished;
}

Result CopyIn::start(const std::string& statements) {
  ServerWait(connection_, *outside_, false).look_outside();
  return execute_script(connection_, *outside_, statements);
}

bool CopyIn::put(std::string_view rows) {
  ServerWait wait(connection_, *outside_, true);
  wait.look_outside();
  const auto queued = [&] {
    return PQputCopyData(connection_, rows.data(), static_cast<int>(rows.size()));
  };
  // Nothing queued means libpq's buffer is full: once it is sent, there is room.
  int done = queued();
  if (done == 0 && flushed(connection_, wait)) done = queued();
  return done == 1 && flushed(connection_, wait);
}

Result CopyIn::end() {
  ServerWait wait(connection_, *outside_, true);
  wait.look_outside();
  int done = PQputCopyEnd(connection_, nullptr);
  if (done == 0 && flushed(connection_, wait)) done = PQputCopyEnd(connection_, nullptr);
  if (done != 1) return nullptr;
  return answer(connection_, wait);
}

}  // namespace blotbook::postgresql
