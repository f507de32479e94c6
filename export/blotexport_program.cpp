#include "export/blotexport_program.h"

#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <system_error>

#include "export/options.h"
#include "export/postgresql_destination.h"
#include "export/sqlite_destination.h"
#include "export/text_destination.h"
#include "export/year_export.h"
#include "postgresql/connection_uri.h"
#include "text/visible_text.h"

namespace blotbook::exporter {
namespace {

int usage_error(std::ostream& errors, const std::string& message) {
  errors << "blotexport: " << text::visible_text(postgresql::without_passwords(message))
         << "\nTry 'blotexport --help' for more information.\n";
  return bad_arguments;
}

bool to_standard_output(const Options& options) {
  return options.output.empty() || options.output == "-";
}

// The years of the year files, or what is wrong with their names.
std::variant<std::vector<int>, UsageError> years_of(const std::vector<std::string>& names) {
  std::vector<int> years;
  std::map<int, std::string> named;
  for (const std::string& name : names) {
    const auto year = year_of_argument(name);
    if (!year) return UsageError{name + ": a year file is named ARRESTyy.DAT"};
    if (const auto [at, added] = named.emplace(*year, name); !added) {
      return UsageError{at->second + " and " + name + " are both of the year " +
                        std::to_string(*year)};
    }
    years.push_back(*year);
  }
  return years;
}

// The year file that the output file would overwrite, if any.
const YearInput* input_overwritten(const Options& options, const std::vector<YearInput>& inputs) {
  if (options.format == Format::postgresql || to_standard_output(options)) return nullptr;
  for (const YearInput& input : inputs) {
    std::error_code error;
    if (std::filesystem::equivalent(options.output, input.file->path(), error)) return &input;
  }
  return nullptr;
}

std::unique_ptr<Destination> destination_of(const Options& options, machine::Disk& disk,
                                            std::ostream& output, std::ostream& warnings,
                                            bool warnings_on_terminal) {
  switch (options.format) {
    case Format::sqlite:
      return std::make_unique<SqliteDestination>(disk, options.output);
    case Format::postgresql:
      return std::make_unique<PostgresqlDestination>(options.output, warnings,
                                                     warnings_on_terminal);
    case Format::csv:
    case Format::json_lines:
      break;
  }
  std::unique_ptr<TextOutput> text;
  if (to_standard_output(options)) {
    text = std::make_unique<StreamOutput>(output);
  } else {
    text = std::make_unique<FileOutput>(disk, options.output);
  }
  return std::make_unique<TextDestination>(
      options.format == Format::csv ? TextFormat::csv : TextFormat::json_lines, std::move(text));
}

}  // namespace

int run_blotexport(const std::vector<std::string>& arguments, const machine::HostFiles& files,
                   std::ostream& output, std::ostream& errors, bool errors_on_terminal) {
  const auto parsed = parse_options(arguments);
  if (const auto* wrong = std::get_if<UsageError>(&parsed))
    return usage_error(errors, wrong->message);
  const Options& options = std::get<Options>(parsed);
  const auto years = years_of(options.year_files);
  if (const auto* wrong = std::get_if<UsageError>(&years))
    return usage_error(errors, wrong->message);

  try {
    std::vector<YearInput> inputs;
    for (std::size_t i = 0; i < options.year_files.size(); ++i) {
      inputs.push_back(
          open_year_input(files, options.year_files[i], std::get<std::vector<int>>(years)[i]));
    }
    if (const YearInput* overwritten = input_overwritten(options, inputs)) {
      return usage_error(errors,
                         "the output " + options.output + " is the year file " + overwritten->name);
    }
    const auto destination =
        destination_of(options, files.disk(), output, errors, errors_on_terminal);
    const int total =
        std::accumulate(inputs.begin(), inputs.end(), 0,
                        [](int sum, const auto& input) { return sum + input.record_count; });
    Progress progress(errors, errors_on_terminal, total);
    for (const YearInput& input : inputs) {
      // The store numbers its entries as the file does, so it takes every record.
      const bool deleted = options.deleted || options.format == Format::postgresql;
      export_year(input, deleted, *destination, progress, errors);
    }
    destination->finish();
  } catch (const ExportError& error) {
    errors << "blotexport: " << text::visible_text(postgresql::without_passwords(error.what()))
           << '\n';
    return failed;
  }
  return exported;
}

}  // namespace blotbook::exporter
