#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/outside_wait.h"

struct pg_conn;
struct pg_result;

namespace blotbook::postgresql {

struct Clear {
  void operator()(pg_result* result) const;
};
using Result = std::unique_ptr<pg_result, Clear>;

// Each statement below is sent on a connection in libpq's non-blocking mode and its answer
// waited for as a ServerWait does: NoAnswer after the outside wait's longest silence, what
// its check throws on a signal, the statement cancelled on either. The result is the first
// that failed, else the last; nullptr when nothing could be sent (PQstatus then says
// whether the connection was lost, PQerrorMessage why).

// One statement with text parameters.
Result execute(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
               const std::vector<std::string>& parameters = {});
// Statements without parameters, separated by semicolons, sent together in one round trip.
Result execute_script(pg_conn* connection, const machine::OutsideWait& outside,
                      const std::string& statements);
// Sends one statement with text parameters and waits only until it has gone out; false when
// it could not be sent. Its answer is read by answer_of_sent before anything else is sent.
bool send_only(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
               const std::vector<std::string>& parameters);
// The answer to the statement that send_only sent.
Result answer_of_sent(pg_conn* connection, const machine::OutsideWait& outside);
// A COPY ... TO STDOUT: each row of its text form, without its line end, goes to `row`, and
// the result is the copy's end. What `row` throws comes out once the copy has ended, so the
// connection stays usable.
Result copy_out(pg_conn* connection, const machine::OutsideWait& outside, const char* statement,
                const std::function<void(std::string_view)>& row);

// A COPY ... FROM STDIN, its data sent as it comes. Each call waits as a statement does
// (only while the link takes no more, for put), and each looks for a signal first, waiting
// or not, so that none goes unseen however fast the link.
class CopyIn {
 public:
  CopyIn(pg_conn* connection, const machine::OutsideWait& outside)
      : connection_(connection), outside_(&outside) {}

  // Sends the statements, the last of them the COPY, and waits for the copy to start: a
  // result PGRES_COPY_IN, else the one that failed, or nullptr when nothing could be sent.
  Result start(const std::string& statements);
  // Sends whole rows of the copy's text form; false when the connection failed.
  bool put(std::string_view rows);
  // Ends the copy and waits for its result.
  Result end();

 private:
  pg_conn* connection_;
  const machine::OutsideWait* outside_;
};

}  // namespace blotbook::postgresql
