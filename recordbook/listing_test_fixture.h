#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "machine/errors.h"
#include "machine/scripted_machine.h"
#include "recordbook/session.h"
#include "records/case_record.h"
#include "records/yearly_data_file.h"
#include "testing/temporary_directory.h"

namespace blotbook::recordbook {

// One operation run in a fresh directory: the year 1991 already chosen, so the working
// year selection opens ARREST91.DAT without asking, and the owner JOHN SMITH.
template <typename Machine = machine::ScriptedMachine>
struct ListingRun {
  ListingRun() {
    machine.files.current_directory = directory.path();
    session.settings.owner_first_part = "JOHN";
    session.settings.owner_second_part = "SMITH";
    session.working_year = {"1991", true, false};
  }

  // Writes the cases as records 1, 2, ... of the 1991 file.
  void write_cases(const std::vector<records::CaseRecord>& cases) {
    records::YearlyDataFile file(machine.files, "ARREST91.DAT");
    for (std::size_t i = 0; i < cases.size(); ++i) file.write(static_cast<int>(i) + 1, cases[i]);
  }

  // Runs an operation until it returns or the script runs out; true when it returned.
  template <typename Operation>
  bool run(Operation operation) {
    try {
      operation(session);
      return true;
    } catch (const ::blotbook::machine::ScriptExhausted&) {
      return false;
    }
  }

  testing::TemporaryDirectory directory;
  Machine machine;
  console::Console console{machine};
  Session session{console};
};

// An active case whose every field tells which record it is and which field it is.
inline records::CaseRecord numbered_case(int number) {
  const std::string n = std::to_string(number);
  records::CaseRecord record;
  record.bytes[0] = 'Y';
  record.set_record_number(static_cast<std::int16_t>(number));
  record.set_field(records::Field::case_number, "CR-91-" + n);
  record.set_field(records::Field::name, "DEFENDANT " + n);
  record.set_field(records::Field::date_of_birth, "01.02." + n);
  record.set_field(records::Field::race, number % 2 == 0 ? "AMERICAN INDIAN" : "WHITE");
  record.set_field(records::Field::sex, number % 2 == 0 ? "FEMALE" : "MALE");
  record.set_field(records::Field::street_address, n + " MAIN STREET");
  record.set_field(records::Field::city, "CITY " + n);
  record.set_field(records::Field::state, "TX");
  record.set_field(records::Field::zip, "7700" + n);
  record.set_field(records::Field::offense, "OFFENSE " + n);
  record.set_field(records::Field::date_of_arrest, "03.0" + n + ".91");
  record.set_field(records::Field::remarks_1, "FIRST REMARK " + n);
  record.set_field(records::Field::remarks_2, "SECOND REMARK " + n);
  record.set_field(records::Field::adjudication, "PENDING TRIAL " + n);
  return record;
}

inline records::CaseRecord deleted(records::CaseRecord record) {
  record.bytes[0] = 'N';
  return record;
}

}  // namespace blotbook::recordbook
