#include "recordbook/session.h"

#include "records/yearly_data_file.h"

namespace blotbook::recordbook {

Session::Session(console::Console& console)
    : console(console), open_year_store(records::year_file_opener(console.machine().files)) {}

}  // namespace blotbook::recordbook
