#pragma once

#include <string>

// The statements with which the department store opens, reads again and writes a year that
// it keeps for the run.
namespace blotbook::department {

// Claims the connecting officer's year $1 for this connection, taking over the claim of
// this program's own earlier connection $2 (its backend's process, or empty), and checks the
// schema on the way: the row holds the schema's version, whether the year was claimed
// (false: another program of his holds it), the connection's process, the year's change
// mark and its last entry. With a schema of another version, only the version.
std::string open_statement();

// A COPY of the connecting officer's rows of the year changed after the mark `after` and
// not after `up_to`, by entry (all of them when `after` is negative): the entry, then the
// fields in record order, in COPY's text form.
std::string changed_rows_statement(int year, long long after, long long up_to);

// Writes a case as write_statement does; the row holds whether it changed
// something and the year's change mark after it.
std::string marked_write_statement();

}  // namespace blotbook::department
