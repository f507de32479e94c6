#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// Shell To DOS: the command interpreter at its prompt until the user leaves it.
void shell(Session& session);

}  // namespace blotbook::recordbook
