#pragma once

#include <string>

#include "machine/outside_wait.h"
#include "records/database_probe.h"

namespace blotbook::department {

// Connects once to the department database at `uri` and checks its schema, as the first
// operation does, waiting as `wait` says: whether it answered as blotbook needs, and if not
// why, as the fatal stop would say it. Throws only what the wait's check throws.
records::DatabaseProbe probe_department(const std::string& uri, const machine::OutsideWait& wait);

}  // namespace blotbook::department
