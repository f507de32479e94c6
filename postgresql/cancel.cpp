#include "postgresql/cancel.h"

#include <libpq-fe.h>

#include <array>
#include <future>
#include <memory>
#include <thread>

namespace blotbook::postgresql {

void cancel_statement(pg_conn* connection, std::chrono::milliseconds longest) {
  const std::shared_ptr<PGcancel> cancel(PQgetCancel(connection), PQfreeCancel);
  if (!cancel) return;
  auto taken = std::make_shared<std::promise<void>>();
  std::future<void> done = taken->get_future();
  // The thread owns what it uses, so it may outlive the wait, and the connection too.
  std::thread([cancel, taken] {
    std::array<char, 256> error{};
    PQcancel(cancel.get(), error.data(), static_cast<int>(error.size()));
    taken->set_value();
  }).detach();
  done.wait_for(longest);
}

}  // namespace blotbook::postgresql
