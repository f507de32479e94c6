/*
 * Builds the conversion's file names by plain joining in one shared helper, so the names for a
 * year differ only in drive, path and extension.
 */
#include "converter/file_names.h"

#include "machine/host_files.h"

namespace blotbook::converter {
namespace {

// No separator is added between the parts, so drive and path must bring their own: "C:\",
// "POLICE\" and "1991" give "C:\POLICE\ARREST91.DAT".
std::string file_name(std::string_view drive, std::string_view path, std::string_view year,
                      std::string_view extension) {
  std::string name(drive);
  name += path;
  name += "ARREST";
  name += year_in_name(year);
  name += extension;
  return name;
}

}  // namespace

std::string_view year_in_name(std::string_view year) {
  // The size test keeps the subtraction from wrapping on a year of one character or none. The
  // result views the caller's characters and must not outlive them.
  return year.size() > 2 ? year.substr(year.size() - 2) : year;
}

bool year_fits_file_name(std::string_view year) {
  return machine::fits_dos_name(year_in_name(year));
}

std::string old_file_name(std::string_view drive, std::string_view path, std::string_view year) {
  return file_name(drive, path, year, ".DAT");
}

std::string kept_old_file_name(std::string_view drive, std::string_view path,
                               std::string_view year) {
  return file_name(drive, path, year, ".OLD");
}

std::string new_file_name(std::string_view drive, std::string_view path, std::string_view year) {
  // Equal old and new drives and paths give the same name as old_file_name.
  return file_name(drive, path, year, ".DAT");
}

std::string temporary_file_name(std::string_view drive, std::string_view path,
                                std::string_view year) {
  return file_name(drive, path, year, ".TMP");
}

}  // namespace blotbook::converter
