#include "converter/file_names.h"

namespace blotbook::converter {
namespace {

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
  return year.size() > 2 ? year.substr(year.size() - 2) : year;
}

bool year_fits_file_name(std::string_view year) {
  for (const char c : year_in_name(year)) {
    const auto code = static_cast<unsigned char>(c);
    if (code <= ' ' || code == 127) return false;
    switch (c) {
      case '\\':
      case '/':
      case '.':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string old_file_name(std::string_view drive, std::string_view path, std::string_view year) {
  return file_name(drive, path, year, ".DAT");
}

std::string temporary_file_name(std::string_view drive, std::string_view path,
                                std::string_view year) {
  return file_name(drive, path, year, ".TMP");
}

}  // namespace blotbook::converter
