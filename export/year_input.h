#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/host_files.h"
#include "records/yearly_data_file.h"

namespace blotbook::exporter {

// A year file to export: its name as given, the year its file name stands for, the
// file, open for reading only, and its whole records when it was opened.
struct YearInput {
  std::string name;
  int year;
  std::unique_ptr<records::YearlyDataFile> file;
  int record_count = 0;
};

// The year of a year file given by host path or DOS name, from its file name.
std::optional<int> year_of_argument(std::string_view name);

// Opens a year file by host path or DOS name (found whatever the case of its name, under
// the BLOTBOOK_DRIVE_X mappings), sharing its lock with other readers. Throws ExportError
// "NAME: File not found" and the like, and an in-use message while a program changes it.
YearInput open_year_input(const machine::HostFiles& files, const std::string& name, int year);

}  // namespace blotbook::exporter
