// BLOTBOOK as a whole on the scripted machine: a random settings file, a random 1991 data
// file and a random script of keys, mouse actions and waits. After every run the data file
// still holds whole records if it began so, and no record changed in a way the operations
// the run went through could not change it. Typed names may lead anywhere on the disk in
// memory; the file guard keeps the host's own files out of reach.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/file_guard.h"
#include "fuzz/input_bytes.h"
#include "fuzz/key_script.h"
#include "fuzz/program_run.h"
#include "fuzz/scratch_directory.h"
#include "machine/errors.h"
#include "recordbook/blotbook_program.h"
#include "records/case_record.h"
#include "records/yearly_data_file.h"
#include "settings/settings.h"

namespace {

using namespace blotbook;
using records::Field;

constexpr std::string_view editing = "you want to edit";
constexpr std::string_view deleting = "you want to delete";
constexpr std::string_view adjudicating = "TO ENTER ADJUDICATION";

// Longest random data file: enough records for every listing path.
constexpr std::size_t longest_data_file = 8192;

// Where the 1991 data file of these settings lies; nullopt when they or its folder are
// not there.
std::optional<std::filesystem::path> data_file_path(const machine::HostFiles& files,
                                                    const std::string& settings) {
  try {
    const settings::Settings parsed = settings::parse_settings(settings);
    return files.resolve(records::yearly_file_name(parsed.data_path, "1991"));
  } catch (const machine::FatalError&) {
    return std::nullopt;
  }
}

bool may_change(Field field, const fuzz::WatchingMachine& machine) {
  switch (field) {
    case Field::record_number:
      return false;
    case Field::status:
      return machine.shown(deleting);
    case Field::adjudication:
      return machine.shown(adjudicating) || machine.shown(editing);
    default:
      return machine.shown(editing);
  }
}

void check_records(const std::string& before, const std::string& after,
                   const fuzz::WatchingMachine& machine) {
  if (before.size() % records::record_size == 0 && after.size() % records::record_size != 0) {
    std::abort();
  }
  const std::size_t whole = before.size() / records::record_size;
  if (after.size() < whole * records::record_size) std::abort();
  for (std::size_t number = 0; number < whole; ++number) {
    const std::size_t start = number * records::record_size;
    for (std::size_t field = 0; field < records::field_layouts.size(); ++field) {
      const records::FieldLayout at = records::field_layouts[field];
      if (before.compare(start + at.offset, at.width, after, start + at.offset, at.width) != 0 &&
          !may_change(static_cast<Field>(field), machine)) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::uint8_t options = input.byte();
  const std::string settings = input.text(input.byte());
  const std::string data_file = input.text(input.number() % longest_data_file);

  fuzz::ScratchDirectory scratch;
  const fuzz::FileGuard guard;
  fuzz::WatchingMachine machine({editing, deleting, adjudicating}, scratch);
  machine.adapter = options & 1 ? 4 : 0;
  scratch.disk.add_file("/work/BLOTBOOK.DEF", settings);
  const auto path = data_file_path(machine.files, settings);
  if (path) scratch.disk.add_file(*path, data_file);
  fuzz::script_from(input, machine);

  const std::string command_line =
      std::string(options & 2 ? "IM " : "") + (options & 4 ? "BW" : "");
  fuzz::run_to_end([&] { recordbook::run_blotbook(machine, command_line); });

  if (path) check_records(data_file, scratch.disk.file(*path).value_or(""), machine);
  for (const std::filesystem::path& file : fuzz::files_below(scratch.disk, "/")) {
    // Year files the run made itself hold whole records only.
    if (file != path && file.extension() == ".DAT" &&
        scratch.disk.file(file)->size() % records::record_size != 0) {
      std::abort();
    }
  }
  if (scratch.disk.open_handles() != 0) std::abort();
  return 0;
}
