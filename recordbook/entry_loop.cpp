/*
 * Runs handle_entry repeatedly on one opened file, and not at all when select_working_year answers
 * false.
 */
#include "recordbook/entry_loop.h"

#include "recordbook/working_year.h"

namespace blotbook::recordbook {

void entry_after_entry(Session& session, bool (*handle_entry)(Session&)) {
  if (!select_working_year(session)) return;
  while (handle_entry(session)) {
  }
  session.data_file.reset();
}

}  // namespace blotbook::recordbook
