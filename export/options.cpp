#include "export/options.h"

#include <array>
#include <optional>
#include <utility>

#include "records/year_store.h"

namespace blotbook::exporter {
namespace {

constexpr std::array<std::pair<std::string_view, Format>, 4> format_names{{
    {"csv", Format::csv},
    {"jsonl", Format::json_lines},
    {"sqlite", Format::sqlite},
    {"postgresql", Format::postgresql},
}};

// The match is exact, so CSV in capitals is unknown.
std::optional<Format> format_named(std::string_view name) {
  for (const auto& [known, format] : format_names) {
    if (name == known) return format;
  }
  return std::nullopt;
}

// What the chosen format makes of the output; empty when it fits.
std::string output_problem(const Options& options) {
  switch (options.format) {
    case Format::sqlite:
      if (options.output.empty() || options.output == "-") {
        return "--format sqlite needs --output DATABASE-FILE";
      }
      break;
    case Format::postgresql:
      if (!records::is_database_uri(options.output)) {
        return "--format postgresql needs --output postgresql://...";
      }
      break;
    case Format::csv:
    case Format::json_lines:
      break;
  }
  // Taken for a file's name, it would be repeated, password and all, in the file's error.
  if (options.format != Format::postgresql && records::is_database_uri(options.output)) {
    return "--output names a database (its URI is not shown): give --format postgresql with it";
  }
  return {};
}

}  // namespace

std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments) {
  Options options;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" counts as a year file, and after "--" so does every argument, even one like
    // --deleted.
    if (options_ended || argument == "-" || !argument.starts_with('-')) {
      options.year_files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--deleted") {
      options.deleted = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    // Without an equals sign, find gives npos and substr returns the whole argument.
    const std::string name = argument.substr(0, equals);
    if (name != "--format" && name != "--output") {
      return UsageError{"unknown option " + argument};
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value whatever it looks like, and the increment keeps
      // the loop from reading it again.
      value = arguments[++i];
    } else {
      return UsageError{name + " needs a value"};
    }
    if (name == "--output") {
      options.output = value;
    } else if (const auto format = format_named(value)) {
      options.format = *format;
    } else {
      return UsageError{"unknown format " + value + " (csv, jsonl, sqlite or postgresql)"};
    }
  }
  if (options.year_files.empty()) return UsageError{"no year file given"};
  // Checked only after the loop, because --format and --output may come in either order.
  if (std::string problem = output_problem(options); !problem.empty()) {
    return UsageError{std::move(problem)};
  }
  return options;
}

}  // namespace blotbook::exporter
