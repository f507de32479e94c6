#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "machine/errors.h"
#include "machine/scripted_machine.h"
#include "recordbook/session.h"
#include "records/case_record.h"
#include "testing/temporary_directory.h"

namespace blotbook::recordbook {

// A scripted machine that keeps a copy of the screen at every timed wait, so a test can
// see the messages that stand for one pause and are gone afterwards.
class PauseRecordingMachine : public machine::ScriptedMachine {
 public:
  void idle(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && (paused_screens.empty() || paused_screens.back() != screen)) {
      paused_screens.push_back(screen);
    }
    ScriptedMachine::idle(timeout);
  }

  // Whether some screen seen during a timed wait held the text at that place.
  bool paused_showing(int row, int column, std::string_view text) const {
    for (const auto& cells : paused_screens) {
      std::string shown;
      for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= 80; ++i) {
        shown += static_cast<char>(cells[machine::cell_offset(row, column + static_cast<int>(i))]);
      }
      if (shown == text) return true;
    }
    return false;
  }

  std::vector<std::array<std::uint8_t, machine::screen_bytes>> paused_screens;
};

// One session of BLOTBOOK over a scripted machine in a fresh directory, the data path
// empty, the working year 1991 already chosen unless a test clears it.
struct OperationWorld {
  OperationWorld() {
    machine.files.current_directory = directory.path();
    session.working_year = {"1991", true, false};
  }

  // A made-up active case whose texts carry its number.
  static records::CaseRecord sample_case(int number) {
    records::CaseRecord record;
    record.bytes[0] = 'Y';
    record.set_record_number(static_cast<std::int16_t>(number));
    const std::string tag = std::to_string(number);
    record.set_field(records::Field::case_number, "C-" + tag);
    record.set_field(records::Field::name, "DEFENDANT " + tag);
    record.set_field(records::Field::date_of_birth, "01.02.61");
    record.set_field(records::Field::race, "WHITE");
    record.set_field(records::Field::sex, "MALE");
    record.set_field(records::Field::street_address, tag + " MAIN STREET");
    record.set_field(records::Field::city, "SPRINGFIELD");
    record.set_field(records::Field::state, "TX");
    record.set_field(records::Field::zip, "75001-1234");
    record.set_field(records::Field::offense, "THEFT");
    record.set_field(records::Field::date_of_arrest, "03.04.91");
    record.set_field(records::Field::remarks_1, "REMARK " + tag);
    record.set_field(records::Field::remarks_2, "");
    record.set_field(records::Field::adjudication, "PENDING TRIAL");
    return record;
  }

  // Writes ARREST91.DAT with `count` sample cases, the listed ones marked deleted.
  void write_cases(int count, std::vector<int> deleted = {}) const {
    std::string bytes;
    for (int number = 1; number <= count; ++number) {
      records::CaseRecord record = sample_case(number);
      for (const int gone : deleted) {
        if (gone == number) record.bytes[0] = 'N';
      }
      bytes.append(record.bytes.data(), records::record_size);
    }
    directory.write("ARREST91.DAT", bytes);
  }

  // Whether the screen holds the text at that place; says what is there when not.
  ::testing::AssertionResult shows(int row, int column, std::string_view text) const {
    const std::string there = machine.text(row, column, static_cast<int>(text.size()));
    if (there == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << row << ", column " << column << " holds \"" << there << "\"\n"
           << machine.screen_dump();
  }

  std::string file_bytes() const { return directory.read("ARREST91.DAT"); }

  // Record n of ARREST91.DAT as stored.
  std::string record_bytes(int number) const {
    return file_bytes().substr(static_cast<std::size_t>(number - 1) * records::record_size,
                               records::record_size);
  }

  static std::string bytes_of(const records::CaseRecord& record) {
    return std::string(record.bytes.data(), records::record_size);
  }

  // Runs an operation that is left waiting for input once the script runs out.
  template <typename Operation>
  void run_until_script_ends(Operation operation) {
    EXPECT_THROW(operation(session), machine::ScriptExhausted) << machine.screen_dump();
  }

  testing::TemporaryDirectory directory;
  PauseRecordingMachine machine;
  console::Console console{machine};
  Session session{console};
};

}  // namespace blotbook::recordbook
