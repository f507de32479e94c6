#include "tests/department/test_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "testing/host_command.h"

namespace blotbook::testing {
namespace {

const std::string tools = std::string(BLOTBOOK_SOURCE_DIR) + "/tools/";

// pg_ctl of the newest server installed, run as the directory's owner from the directory,
// which that owner may enter; the server keeps its own settings, port and certificates.
const char* const control_script = R"script(
programs=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
cd "$1" || exit 1
if [ "$2" = stop ]; then
  as_owner "$programs/pg_ctl" --pgdata="$1/data" --mode=immediate --wait stop
else
  as_owner "$programs/pg_ctl" --pgdata="$1/data" --log="$1/server.log" --wait start
fi >/dev/null)script";

void control(const std::string& directory, const char* action) {
  EXPECT_EQ(run_host_command({"bash", "-c", control_script, "bash", directory, action}).exit_status,
            0)
      << action;
}

}  // namespace

TestServer::TestServer() {
  std::string name = "/tmp/blotbook-server.XXXXXX";
  // mkdtemp replaces the X's in place, so name is the real path only after it succeeds. On failure
  // both members stay empty and the destructor has nothing to stop.
  if (::mkdtemp(name.data()) == nullptr) return;
  directory_ = name;
  const HostCommandResult started = run_host_command({tools + "postgresql-start", directory_});
  if (started.exit_status == 0) uri_ = started.output.substr(0, started.output.find('\n'));
}

TestServer::~TestServer() {
  if (!directory_.empty()) run_host_command({tools + "postgresql-stop", directory_});
}

void TestServer::stop_immediately() const {
  control(directory_, "stop");
}

void TestServer::start_again() const {
  control(directory_, "start");
}

}  // namespace blotbook::testing
