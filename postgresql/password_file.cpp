#include "postgresql/password_file.h"

#include <sys/stat.h>

#include "postgresql/connection.h"

namespace blotbook::postgresql {

std::string ignored_password_file(const pg_conn* connection) {
  if (connection == nullptr) return {};
  const std::string path = connection_setting(connection, "passfile");
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return {};
  // libpq's own tests, in its order.
  if (!S_ISREG(status.st_mode)) {
    return "the password file " + path + " is ignored: it is not a regular file";
  }
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return "the password file " + path +
           " is ignored: others than its owner may use it (chmod 0600 " + path + ")";
  }
  return {};
}

}  // namespace blotbook::postgresql
