#include "postgresql/connection_uri.h"

#include <gtest/gtest.h>

namespace blotbook::postgresql {
namespace {

TEST(ConnectionUriTest, EveryFormOfThePasswordIsMasked) {
  const ConnectionUri uri("postgresql://officer:pa%24%24@db.example.org/cases?password=other");
  EXPECT_EQ(uri.shown(), "postgresql://officer:***@db.example.org/cases?password=***");
  EXPECT_EQ(uri.masked("pa$$ pa%24%24 %70%61%24%24 other"), "*** *** *** ***");
  EXPECT_EQ(ConnectionUri("postgresql://officer@db.example.org/cases").shown(),
            "postgresql://officer@db.example.org/cases");
}

TEST(ConnectionUriTest, AnUnreadableUriIsRefusedWithoutBeingRepeated) {
  for (const char* text : {"postgresql://user:s3cret%zzPW@localhost/db",
                           "postgresql://user:s3cret@[::1/db", "postgresql://h/db?port=1&x"}) {
    try {
      ConnectionUri{text};
      ADD_FAILURE() << "read: " << text;
    } catch (const UnreadableUri& unreadable) {
      EXPECT_EQ(std::string(unreadable.what()).find("s3cret"), std::string::npos);
    }
  }
}

TEST(ConnectionUriTest, PasswordsAreMaskedInAnyText) {
  EXPECT_EQ(without_passwords("postgresql://user:s3cret%zz@[::1/db: a year file is named x"),
            "postgresql://user:***@[::1/db: a year file is named x");
  EXPECT_EQ(without_passwords("unknown option --output=postgres://u:p@w@h/d?password=q&x=1"),
            "unknown option --output=postgres://u:***@h/d?password=***&x=1");
  EXPECT_EQ(without_passwords("ARREST91.DAT and postgresql://u@h/d"),
            "ARREST91.DAT and postgresql://u@h/d");
}

}  // namespace
}  // namespace blotbook::postgresql
