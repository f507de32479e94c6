/*
 * Supplies the scripted sessions and their input data: records in the current and the old layout,
 * the settings file, and a run whose end is reduced to an Ending value. Building a Scenario points
 * its machine at a fresh directory and writes default settings there, so a test adds data files
 * and keys and then calls run. Files are handled as raw bytes in both directions, which lets tests
 * compare them exactly.
 */
#include "tests/scenario.h"

#include <algorithm>

#include "machine/errors.h"
#include "recordbook/blotbook_program.h"

namespace blotbook::testing {

records::CaseRecord make_case(int number, std::string_view name, char status) {
  using records::Field;
  records::CaseRecord record;
  // The first byte of a record is its status; tests pass N for a deleted case.
  record.bytes[0] = status;
  record.set_record_number(static_cast<std::int16_t>(number));
  record.set_field(records::Field::case_number, "91-" + std::to_string(number));
  record.set_field(records::Field::name, name);
  record.set_field(records::Field::date_of_birth, "01.02.61");
  record.set_field(records::Field::race, "WHITE");
  record.set_field(records::Field::sex, "MALE");
  record.set_field(records::Field::street_address, "100 MAIN ST");
  record.set_field(records::Field::city, "AUSTIN");
  record.set_field(records::Field::state, "TX");
  record.set_field(records::Field::zip, "78701");
  record.set_field(records::Field::offense, "PUBLIC INTOXICATION");
  record.set_field(records::Field::date_of_arrest, "03.15.91");
  record.set_field(records::Field::remarks_1, "NONE");
  record.set_field(records::Field::adjudication, "PENDING TRIAL");
  return record;
}

std::string pad(std::string_view text, std::size_t width) {
  std::string padded(text);
  // resize works both ways: the number 7 at width 3 becomes 7 and two blanks, while a
  // four-character text loses its last character.
  padded.resize(width, ' ');
  return padded;
}

std::string old_case(char status, std::string_view number, std::string_view name) {
  // The widths must add up to the old record length: 1 + 3 + 15 + 30 + 8 + 25 + 25 + 40 + 8 + 40 +
  // 40 = 235. Changing one of them shifts all later fields.
  return std::string(1, status) + pad(number, 3) + pad("cr-88-" + std::string(number), 15) +
         pad(name, 30) + pad("01.02.60", 8) + pad("12 elm st", 25) + pad("dallas", 25) +
         pad("theft", 40) + pad("07.08.88", 8) + pad("none", 40) + pad("pending", 40);
}

void type_paced(machine::ScriptedMachine& machine, std::string_view keys) {
  for (const char key : keys) machine.wait(std::chrono::seconds(1)).type(std::string_view(&key, 1));
}

void work_on(machine::ScriptedMachine& machine, machine::MemoryDisk& disk) {
  // The machine keeps only a pointer, so the disk must outlive its use by the machine.
  machine.files.disk = &disk;
  machine.files.current_directory = "/work";
  machine.files.drives['C'] = "/work";
  // An existing settings file is kept, so a test may add its own before calling this.
  if (!disk.file("/work/BLOTBOOK.DEF")) disk.add_file("/work/BLOTBOOK.DEF", settings_text({}));
}

Scenario::Scenario() {
  machine.files.current_directory = directory.path();
  write_settings({});
}

std::string settings_text(const SettingsFile& settings) {
  std::string text;
  // The list order is the line order of the file, with the owner's second part ahead of the first.
  // The empty default data path still gets its own line; without it the date would move up to item
  // 5.
  for (const std::string* item :
       {&settings.colour_flag, &settings.reserved, &settings.owner_second_part,
        &settings.owner_first_part, &settings.data_path, &settings.installation_date}) {
    text += *item + "\r\n";
  }
  return text;
}

void Scenario::write_settings(const SettingsFile& settings) {
  directory.write("BLOTBOOK.DEF", settings_text(settings));
}

void Scenario::write_data_file(std::string_view name,
                               const std::vector<records::CaseRecord>& records) {
  std::string bytes;
  for (const records::CaseRecord& record : records) {
    // The length is given explicitly because a record may contain NUL bytes: number 1 is stored as
    // 01 00.
    bytes.append(record.bytes.data(), records::record_size);
  }
  directory.write(name, bytes);
}

std::string Scenario::data_file_bytes(std::string_view name) const {
  return directory.read(name);
}

std::vector<records::CaseRecord> Scenario::records(std::string_view name) const {
  const std::string bytes = directory.read(name);
  // Integer division drops an incomplete record at the end, and a file shorter than one record
  // gives an empty result.
  std::vector<records::CaseRecord> result(bytes.size() / records::record_size);
  for (std::size_t i = 0; i < result.size(); ++i) {
    std::copy_n(bytes.data() + i * records::record_size, records::record_size,
                result[i].bytes.data());
  }
  return result;
}

Scenario::Ending Scenario::run(std::string_view command_line) {
  try {
    exit_status = recordbook::run_blotbook(machine, command_line);
    // A fatal stop can also arrive as a non-zero return value; fatal_concerning is then left as it
    // was.
    ending = exit_status == 0 ? Ending::quit : Ending::fatal_error;
  } catch (const machine::ScriptExhausted&) {
    // The usual end for a test that stops in mid-session: the program asked for input after the
    // last scripted key. exit_status is not set on this path.
    ending = Ending::script_exhausted;
  } catch (const machine::Interrupted&) {
    ending = Ending::interrupted;
  } catch (const machine::FatalError& error) {
    ending = Ending::fatal_error;
    // The exception carries no return value, so the status is filled in here to match a fatal stop
    // that returns.
    exit_status = 1;
    fatal_concerning = error.concerning();
  }
  return ending;
}

}  // namespace blotbook::testing
