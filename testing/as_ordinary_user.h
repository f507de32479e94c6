#pragma once

#include <filesystem>
#include <functional>

namespace blotbook::testing {

// Runs `check` as an ordinary user, for checks that root's permissions would pass: under
// root in a forked child that has become the user nobody, `directory` given to him first so
// that he may enter it; under any other user, in place. A failure inside the child (shown as
// it happens) fails the test, and so does a child that has not ended within a minute.
void as_ordinary_user(const std::filesystem::path& directory, const std::function<void()>& check);

}  // namespace blotbook::testing
