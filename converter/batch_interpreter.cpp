#include "converter/batch_interpreter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/disk_file.h"
#include "machine/errors.h"
#include "text/ascii_text.h"

namespace blotbook::converter {
namespace {

namespace fs = std::filesystem;

constexpr const char* bad_command = "Bad command or file name";
constexpr const char* duplicate_or_not_found = "Duplicate file name or file not found";
constexpr const char* parameters_missing = "Invalid number of parameters";
constexpr const char* access_denied = "Access denied";

bool has_wildcard(std::string_view name) {
  return name.find_first_of("*?") != name.npos;
}

// One command line: its command word, upper-cased, and the text after it.
struct Command {
  std::string word;
  std::string_view arguments;
};

Command parse(std::string_view line) {
  line = text::trimmed(line);
  std::size_t end = 0;
  while (end < line.size() && !text::is_blank(line[end])) ++end;
  std::string word = text::upper(line.substr(0, end));
  return {std::move(word), text::trimmed(line.substr(end))};
}

// The host path of an existing file of this DOS name, or none.
std::optional<fs::path> existing_file(const machine::HostFiles& files, std::string_view name) {
  if (name.empty() || has_wildcard(name) || !files.exists(name)) return std::nullopt;
  return files.resolve(name);
}

bool entry_exists(const machine::HostFiles& files, std::string_view name) {
  try {
    return files.disk().kind(files.resolve(name)) != machine::EntryKind::missing;
  } catch (const machine::FatalError&) {
    return false;
  }
}

// A failure message of the shell; always true, for the caller to pass on.
bool report(console::Console& console, std::string_view message) {
  console.write(message, true);
  return true;
}

// The shell's word for a refused DEL or RENAME; a failing device stops the program.
bool refused(console::Console& console, machine::DiskError error, const fs::path& path,
             std::string_view missing) {
  switch (error) {
    case machine::DiskError::none:
      return false;
    case machine::DiskError::not_found:
    case machine::DiskError::exists:
      return report(console, missing);
    case machine::DiskError::permission_denied:
    case machine::DiskError::path_not_found:
      return report(console, access_denied);
    default:
      machine::stop_with(error, path);
  }
}

bool delete_file(console::Console& console, const machine::HostFiles& files,
                 std::string_view name) {
  if (name.empty()) return report(console, parameters_missing);
  const auto path = existing_file(files, name);
  if (!path) return report(console, machine::file_not_found);
  return refused(console, files.disk().remove(*path), *path, machine::file_not_found);
}

// RENAME name *.EXT: the file keeps its base name and directory and gets the extension.
bool rename_file(console::Console& console, const machine::HostFiles& files,
                 std::string_view arguments) {
  const std::size_t split = arguments.find_last_of(" \t");
  if (split == arguments.npos) return report(console, parameters_missing);
  const std::string_view source = text::trimmed(arguments.substr(0, split));
  const std::string_view target = arguments.substr(split + 1);
  const std::string_view extension = target.substr(target.size() < 2 ? target.size() : 2);
  if (!target.starts_with("*.") || extension.find_first_of("*?.\\/:") != extension.npos) {
    return report(console, "Invalid parameter");
  }
  const auto path = existing_file(files, source);
  const std::size_t name_start = source.find_last_of("\\/:") + 1;  // 0 without a directory
  const std::string_view file_name = source.substr(name_start);
  const std::string new_file_name =
      std::string(file_name.substr(0, file_name.find('.'))) + "." + std::string(extension);
  if (!path || entry_exists(files, std::string(source.substr(0, name_start)) + new_file_name)) {
    return report(console, duplicate_or_not_found);
  }
  const fs::path new_path = path->parent_path() / new_file_name;
  if (refused(console, files.disk().rename(*path, new_path), *path, duplicate_or_not_found)) {
    return true;
  }
  // The new name must survive a power cut, or the converted file is lost with it.
  if (const auto error = files.disk().sync_directory(new_path.parent_path());
      error != machine::DiskError::none) {
    machine::stop_with(error, new_path.parent_path());
  }
  return false;
}

// The commands a batch file may hold; false with failed untouched for any other word.
bool run_built_in(console::Console& console, const machine::HostFiles& files,
                  const Command& command, bool& echo, bool& failed) {
  if (command.word == "ECHO" && text::upper(command.arguments) == "OFF") {
    echo = false;
  } else if (command.word == "DEL") {
    failed = delete_file(console, files, command.arguments) || failed;
  } else if (command.word == "RENAME" || command.word == "REN") {
    failed = rename_file(console, files, command.arguments) || failed;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\x1a') break;  // the end-of-file mark of DOS text files
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

bool run_command(console::Console& console, const machine::HostFiles& files,
                 std::string_view command_line) {
  const Command command = parse(command_line);
  if (command.word.empty()) return false;
  bool echo = false;
  bool failed = false;
  if (run_built_in(console, files, command, echo, failed)) return failed;
  std::string batch_name = command.word;
  if (!batch_name.ends_with(".BAT")) batch_name += ".BAT";
  const auto path = existing_file(files, batch_name);
  if (!path) return report(console, bad_command);
  return run_batch_file(console, files,
                        machine::DiskFile(files.disk(), *path, machine::OpenMode::read));
}

bool run_batch_file(console::Console& console, const machine::HostFiles& files,
                    const machine::DiskFile& batch) {
  bool echo = true;
  int number = 0;
  for (const std::string& line : lines_of(batch.contents())) {
    ++number;
    const Command command = parse(line);
    if (command.word.empty()) continue;
    if (echo) console.write(text::trimmed(line), true);
    bool failed = false;
    if (!run_built_in(console, files, command, echo, failed)) failed = report(console, bad_command);
    if (failed) {
      // The lines after one that failed would act on files it left in the wrong place.
      return report(console, batch.path().filename().string() + " stopped at line " +
                                 std::to_string(number) + ": " + std::string(text::trimmed(line)));
    }
  }
  return false;
}

}  // namespace blotbook::converter
