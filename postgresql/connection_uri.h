#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace blotbook::postgresql {

// A URI that libpq cannot parse. Its message does not repeat the URI, which may hold a
// password where libpq would not find one.
class UnreadableUri : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A connection URI (postgresql://user:password@host/database?password=...) and the forms
// its password takes in it, so that no message shows the password.
class ConnectionUri {
 public:
  // Parses the URI as libpq does; throws UnreadableUri.
  explicit ConnectionUri(std::string text);

  // Whether the URI holds a password, in its user part or as a setting.
  bool holds_password() const { return !password_forms_.empty(); }
  // The URI to connect with, password and all.
  const std::string& text() const { return text_; }
  // The URI with its password shown as ***.
  std::string shown() const { return masked(text_); }
  // A message with every form of the password in it, raw or percent-encoded, shown as ***.
  std::string masked(std::string_view message) const;

 private:
  std::string text_;
  // Longest first, so that no part of a longer form is left.
  std::vector<std::string> password_forms_;
};

// Any text with the password of every connection URI or password= setting in it shown as
// ***, for messages that repeat what was typed where no URI was expected.
std::string without_passwords(std::string_view text);

}  // namespace blotbook::postgresql
