/*
 * Swaps an environment variable for the length of a scope: the constructor saves the old value, if
 * there was one, before it applies the new one, and the destructor applies what was saved.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace blotbook::testing {

// An environment variable set (or unset, for nullopt) while an instance lives.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    apply(value);
  }
  ~EnvironmentSetting() { apply(previous_); }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  void apply(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Kept as a bare pointer, so the name's text must outlive the instance.
  const char* name_;
  std::optional<std::string> previous_;
};

}  // namespace blotbook::testing
