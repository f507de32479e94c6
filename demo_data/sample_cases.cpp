/*
 * Generates a yearly data file whose cases depend only on their numbers and on the year read from
 * the file name, so equal calls give equal records. A case's number becomes an index, and fixed
 * multiples and remainders of that index choose from the tables and build the dates and addresses;
 * no clock or random source is used. Any earlier file is removed before the new one is opened and
 * filled from record 1 upwards.
 */
#include "demo_data/sample_cases.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "records/yearly_data_file.h"

namespace blotbook::demo_data {
namespace {

constexpr std::array<std::string_view, 12> last_names{
    "GARCIA",       "JOHNSON", "NGUYEN", "WILLIAMS", "MARTINEZ", "BROWN",
    "TWO FEATHERS", "DAVIS",   "LOPEZ",  "WILSON",   "KIM",      "ANDERSON"};
constexpr std::array<std::string_view, 7> male_first_names{"JOSE",    "JAMES", "TUAN",     "ROBERT",
                                                           "MICHAEL", "DAVID", "BILLY RAY"};
constexpr std::array<std::string_view, 7> female_first_names{"MARIA", "LINDA", "MAI",    "PATRICIA",
                                                             "ROSA",  "SUSAN", "DOLORES"};
constexpr std::array<std::string_view, 6> races{"WHITE",           "BLACK",    "HISPANIC",
                                                "AMERICAN INDIAN", "ORIENTAL", "OTHER"};
constexpr std::array<std::string_view, 10> offenses{"DRIVING WHILE INTOXICATED",
                                                    "THEFT UNDER $750",
                                                    "BURGLARY OF A HABITATION",
                                                    "ASSAULT",
                                                    "POSSESSION OF MARIJUANA",
                                                    "CRIMINAL MISCHIEF",
                                                    "PUBLIC INTOXICATION",
                                                    "DRIVING WHILE LICENSE SUSPENDED",
                                                    "EVADING ARREST",
                                                    "FAILURE TO APPEAR"};
constexpr std::array<std::string_view, 8> streets{"ELM ST",     "MAIN ST",     "OAK HOLLOW DR",
                                                  "FM 1431",    "PECAN ST",    "RIVER RD",
                                                  "LAMAR BLVD", "COUNTY RD 12"};
// City, state and zip are picked as one entry, so a case cannot get a city with another place's
// state.
struct Place {
  std::string_view city, state, zip;
};
constexpr std::array<Place, 6> places{{{"AUSTIN", "TX", "78704-1522"},
                                       {"ROUND ROCK", "TX", "78664"},
                                       {"GEORGETOWN", "TX", "78626-0031"},
                                       {"PFLUGERVILLE", "TX", "78660"},
                                       {"SAN MARCOS", "TX", "78666-4410"},
                                       {"LAWTON", "OK", "73501"}}};
// "PENDING TRIAL" stands twice, so two of every seven cases in a row get it.
constexpr std::array<std::string_view, 7> adjudications{"PENDING TRIAL",
                                                        "GUILTY - 30 DAYS COUNTY JAIL",
                                                        "DISMISSED",
                                                        "PENDING TRIAL",
                                                        "PROBATION 2 YEARS, $500 FINE",
                                                        "NO BILL BY GRAND JURY",
                                                        "DEFERRED ADJUDICATION 1 YEAR"};
constexpr std::array<std::string_view, 5> remarks{
    "NONE", "ARRESTED ON WARRANT", "CONSENT SEARCH OF VEHICLE", "NONE", "BOND SET AT $1,500"};

// Wraps the index around the table, so an index past the end starts over. The table must not be
// empty, since its size is the divisor.
template <typename Table>
std::string_view pick(const Table& table, int index) {
  return table[static_cast<std::size_t>(index) % table.size()];
}

// The remainder limits the value to two digits, so the text and its closing zero fit the buffer: 7
// gives "07" and 100 gives "00".
std::string two_digits(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// The two characters before ".DAT" when they are digits, else 91.
std::string year_of(std::string_view dos_name) {
  // Without this test the subtraction would wrap on a short name. "ARREST91.DAT" has 12
  // characters, so the two at position 6 are "91".
  if (dos_name.size() >= 6) {
    const std::string_view digits = dos_name.substr(dos_name.size() - 6, 2);
    if (digits[0] >= '0' && digits[0] <= '9' && digits[1] >= '0' && digits[1] <= '9') {
      return std::string(digits);
    }
  }
  return "91";
}

// Numbers start at 1, which keeps the index from going negative in the remainders and table picks
// below.
records::CaseRecord sample_case(int number, const std::string& year) {
  const int index = number - 1;
  const bool female = index % 3 == 1;
  // Takes precedence over female for the sex field only; the first name still follows female. Case
  // 17 (index 16) thus has a woman's name and the sex "NONE".
  const bool unknown_sex = index % 17 == 16;
  records::CaseRecord record;
  // Indexes 6, 17 and 28 match, so among 36 cases numbers 7, 18 and 29 are deleted.
  record.bytes[0] = index % 11 == 6 ? 'N' : 'Y';  // a few cases were deleted
  record.set_record_number(static_cast<std::int16_t>(number));
  record.set_field(records::Field::case_number,
                   year + "-" + two_digits(index / 100) + two_digits(number));
  const std::string_view first =
      female ? pick(female_first_names, index * 5) : pick(male_first_names, index * 3);
  // The step 7 shares no factor with the 12 last names, so twelve cases in a row have twelve
  // different ones.
  record.set_field(records::Field::name,
                   std::string(pick(last_names, index * 7)) + ", " + std::string(first));
  // Month, day and year stay within 1 to 12, 1 to 28 and 45 to 71; stopping at day 28 makes the
  // date valid in every month. Index 10 gives "11.07.67".
  record.set_field(records::Field::date_of_birth, two_digits(index % 12 + 1) + "." +
                                                      two_digits(index * 9 % 28 + 1) + "." +
                                                      two_digits(45 + index * 13 % 27));
  record.set_field(records::Field::race, pick(races, index * 5 / 3));
  record.set_field(records::Field::sex, unknown_sex ? "NONE" : female ? "FEMALE" : "MALE");
  // House numbers stay within 100 to 999: index 30 gives 1110, the remainder 210 and so 310.
  record.set_field(records::Field::street_address, std::to_string(100 + index * 37 % 900) + " " +
                                                       std::string(pick(streets, index)));
  // Multiplying by 5 steps backwards through the six places, so six cases in a row use each place
  // once.
  const Place& place = places[static_cast<std::size_t>(index * 5) % places.size()];
  record.set_field(records::Field::city, place.city);
  record.set_field(records::Field::state, place.state);
  record.set_field(records::Field::zip, place.zip);
  record.set_field(records::Field::offense, pick(offenses, index * 3));
  // The month rises with the case number, as 12 months are spread over 40 cases: index 3 is still
  // month 1, index 4 is month 2 and index 35 is month 11. The multiplication must come first,
  // because 12 / 40 alone is 0 in integers.
  record.set_field(
      records::Field::date_of_arrest,
      two_digits(index * 12 / 40 % 12 + 1) + "." + two_digits(index * 11 % 28 + 1) + "." + year);
  record.set_field(records::Field::remarks_1, pick(remarks, index));
  record.set_field(records::Field::remarks_2,
                   index % 4 == 2 ? "CO-DEFENDANT IN CASE LISTED ABOVE" : "");
  record.set_field(records::Field::adjudication, pick(adjudications, index * 2));
  return record;
}

}  // namespace

void write_sample_cases(const machine::HostFiles& files, std::string_view dos_name, int count) {
  // Must come before the file is opened: records are written by number, so a longer earlier file
  // could keep its cases past the new count.
  files.disk().remove(files.resolve(dos_name));  // a file left from before goes
  records::YearlyDataFile file(files, dos_name);
  const std::string year = year_of(dos_name);
  // A full file ends the loop early without an error, so fewer than count cases may be written.
  for (int number = 1; number <= count && !file.full(); ++number) {
    file.write(number, sample_case(number, year));
  }
}

}  // namespace blotbook::demo_data
