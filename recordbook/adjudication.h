#pragma once

#include "recordbook/session.h"

namespace blotbook::recordbook {

// AdJudication: the case results of active cases, one after another.
void adjudication(Session& session);

}  // namespace blotbook::recordbook
