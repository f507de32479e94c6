#pragma once

#include <string>

namespace blotbook::records {

// What one connect to a department database showed, for the officer setting it up.
struct DatabaseProbe {
  // Connected, and the database holds the BLOTBOOK schema of the program's version.
  bool answered = false;
  // Why not, as the fatal stop would say it (libpq's words, the password masked).
  std::string reason;
  // The password file that libpq ignored, and why; empty when it did not.
  std::string ignored_password_file;
};

}  // namespace blotbook::records
