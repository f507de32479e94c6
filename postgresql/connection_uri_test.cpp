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

TEST(ConnectionUriTest, APasswordOptionIsFoundHoweverItsNameIsEscaped) {
  for (const char* text :
       {"postgresql:///cases?%70assword=hunter2", "postgresql:///cases?pass%77ord=hunter2&user=u",
        "postgresql:///cases?%70%61%73%73%77%6f%72%64=hunter2"}) {
    const ConnectionUri uri(text);
    EXPECT_TRUE(uri.holds_password()) << text;
    EXPECT_EQ(uri.shown().find("hunter2"), std::string::npos) << uri.shown();
    EXPECT_EQ(uri.masked("the password hunter2"), "the password ***") << text;
  }
}

TEST(ConnectionUriTest, PasswordsAreMaskedInAnyText) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"postgresql://user:s3cret%zz@[::1/db: a year file is named x",
       "postgresql://user:***@[::1/db: a year file is named x"},
      {"unknown option --output=postgres://u:p@w@h/d?password=q&x=1",
       "unknown option --output=postgres://u:***@h/d?password=***&x=1"},
      {"ARREST91.DAT and postgresql://u@h/d", "ARREST91.DAT and postgresql://u@h/d"},
      // The option's name escaped, in part or whole, either case.
      {"postgresql://h/d?%70assword=q&x=1", "postgresql://h/d?%70assword=***&x=1"},
      {"postgresql://h/d?%70%61%73%73%77%6F%72%64=q",
       "postgresql://h/d?%70%61%73%73%77%6F%72%64=***"},
      // libpq's keyword form, plain or quoted.
      {"host=h password=q dbname=d", "host=h password=*** dbname=d"},
      {"host=h password = 'q r\\' s' dbname=d", "host=h password = *** dbname=d"},
      {"PASSWORD=q", "PASSWORD=***"},
  };
  for (const auto& each : cases) EXPECT_EQ(without_passwords(each.text), each.shown) << each.text;
}

}  // namespace
}  // namespace blotbook::postgresql
