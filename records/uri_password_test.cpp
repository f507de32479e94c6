#include "records/uri_password.h"

#include <gtest/gtest.h>

namespace blotbook::records {
namespace {

struct UriCase {
  std::string_view uri;
  bool holds_password;
};

TEST(UriPassword, FoundWhereLibpqWouldTakeIt) {
  const UriCase cases[] = {
      {"postgresql://officer1@db.example.org/cases?sslmode=verify-full", false},
      {"postgresql:///cases?host=/run/postgresql", false},
      {"postgres://officer1:secret@db.example.org/cases", true},
      {"postgresql://officer1:@db.example.org/cases", false},
      {"postgresql://db.example.org/cases?user=officer1&password=secret", true},
      {"postgresql://db.example.org/cases?pass%77ord=secret", true},
      {"postgresql://db.example.org/cases?password=", false},
      {"postgresql://db.example.org/cases?passwordless=1&application_name=a:b@c", false},
      // An @ past the first slash is no user part.
      {"postgresql://db.example.org/ca:ses@x", false},
  };
  for (const UriCase& test : cases) {
    EXPECT_EQ(uri_holds_password(test.uri), test.holds_password) << test.uri;
  }
}

}  // namespace
}  // namespace blotbook::records
