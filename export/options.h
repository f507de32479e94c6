#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace blotbook::exporter {

enum class Format { csv, json_lines, sqlite, postgresql };

struct Options {
  Format format = Format::csv;
  std::string output;  // empty (or "-") for standard output
  bool deleted = false;
  std::vector<std::string> year_files;
};

// What is wrong with the command line, in a sentence.
struct UsageError {
  std::string message;
};

// Reads --format, --output, --deleted (each also as --name=value) and the year files;
// "--" ends the options.
std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments);

}  // namespace blotbook::exporter
