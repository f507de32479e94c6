#include "recordbook/session.h"

#include <utility>

#include "records/yearly_data_file.h"

namespace blotbook::recordbook {
namespace {

// The settings are read after the session is made, so the store is chosen at each open.
records::YearStoreOpener chosen_opener(const machine::HostFiles& files,
                                       records::YearStoreOpener database_opener) {
  return [file_opener = records::year_file_opener(files),
          database_opener = std::move(database_opener)](std::string_view data_path,
                                                        std::string_view year) {
    if (database_opener && records::is_database_uri(data_path)) {
      return database_opener(data_path, year);
    }
    return file_opener(data_path, year);
  };
}

}  // namespace

Session::Session(console::Console& console, records::YearStoreOpener database_opener)
    : console(console),
      open_year_store(chosen_opener(console.machine().files, std::move(database_opener))) {}

}  // namespace blotbook::recordbook
