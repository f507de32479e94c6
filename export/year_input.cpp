/*
 * Turns a given name into a year and an open file, with machine errors rethrown as ExportError
 * under that name.
 */
#include "export/year_input.h"

#include "export/dates.h"
#include "export/destination.h"
#include "machine/errors.h"

namespace blotbook::exporter {

std::optional<int> year_of_argument(std::string_view name) {
  // The last separator of the three kinds wins: "C:ARREST91.DAT" leaves "ARREST91.DAT", and a name
  // without a separator is used whole.
  const std::size_t separator = name.find_last_of("/\\:");
  return year_of_file_name(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

YearInput open_year_input(const machine::HostFiles& files, const std::string& name, int year) {
  try {
    YearInput input{name, year,
                    std::make_unique<records::YearlyDataFile>(
                        files, name, records::YearlyDataFile::Access::read_only)};
    input.record_count = input.file->record_count();
    return input;
  } catch (const machine::FileInUse&) {
    throw ExportError(name + ": in use by another program; try again later");
  } catch (const machine::FatalError& error) {
    throw ExportError(name + ": " + error.what());
  }
}

}  // namespace blotbook::exporter
