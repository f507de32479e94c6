/*
 * Runs the programs on a disk held in memory and makes a single file operation fail, at each
 * position in turn. A run without a fault comes first: it counts the operations and gives the
 * results to compare with. The same work is then repeated on a fresh disk for each operation
 * number and kind of fault. One test takes a session of BLOTBOOK followed by BLOTXFER on the same
 * disk, the other a CSV export. The numbers fit only as long as the same script leads to the same
 * operations, so each rerun also checks that its fault really came.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "converter/blotxfer_program.h"
#include "export/blotexport_program.h"
#include "machine/errors.h"
#include "recordbook/blotbook_program.h"
#include "records/case_record.h"
#include "testing/case_builder.h"
#include "testing/memory_disk.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using testing::MemoryDisk;
using Fault = MemoryDisk::Fault;

constexpr const char* year_file = "/work/ARREST91.DAT";
constexpr const char* old_file = "/work/ARREST92.DAT";
// The old year's file has this name after a session that ran through, and old_file before it;
// after a fault either may hold it.
constexpr const char* kept_old_file = "/work/ARREST92.OLD";
constexpr const char* converted_file = "/work/NEW/ARREST92.DAT";
constexpr const char* temporary_file = "/work/NEW/ARREST92.TMP";

// A scripted machine that keeps what the year's file held each time a frame showed a
// change of it: the states the screens acknowledged, in order.
class AcknowledgingMachine : public testing::WorkingOn<> {
 public:
  explicit AcknowledgingMachine(MemoryDisk& disk) : WorkingOn(disk), disk_(disk) {}
  void present() override {
    ScriptedMachine::present();
    std::string held = disk_.file(year_file).value_or("");
    // Frames that leave the file as it was add nothing, and a file that does not exist yet counts
    // as "". The list is therefore the sequence of distinct states, each differing from the one
    // before.
    if (acknowledged.empty() || acknowledged.back() != held) acknowledged.push_back(held);
  }

  std::vector<std::string> acknowledged;

 private:
  // Held by reference, so the disk has to outlive the machine; in run_session it belongs to the
  // Session.
  MemoryDisk& disk_;
};

// The answers to one new case's questions, most of them left blank with a bare Enter. The number
// of Enters has to match the questions asked, or the keys after them land in the wrong place.
std::string case_answers(std::string_view name) {
  return "\r" + std::string(name) + "\r\rm\r1\r" + std::string(9, '\r');
}

struct Session {
  std::string blotbook_failure;  // the fatal message, "" for none
  std::string blotxfer_failure;
  std::vector<std::string> acknowledged;
  // Both programs work on this one disk, so the operation numbers run on from BLOTBOOK into
  // BLOTXFER.
  MemoryDisk disk;
};

// Three cases added, one edited, one deleted, one adjudicated, then an old year converted
// into NEW\ with its batch file; the operation numbered `fault_at`, if any, fails.
void run_session(Session& session, std::optional<std::int64_t> fault_at, Fault fault) {
  MemoryDisk& disk = session.disk;
  disk.add_file(old_file, old_case('Y', "1", "smith john") + old_case('N', "2", "doe jane"));
  disk.add_directory("/work/NEW");
  if (fault_at) disk.fail_at(*fault_at, fault);

  AcknowledgingMachine blotbook(disk);
  // CA adds the three cases to 1991, CE2 edits the second, CD1 deletes the first, CJ3 adjudicates
  // the third and EQ quits. A fatal stop leaves the rest of the keys unread.
  type_paced(blotbook, "CA1991\ry" + case_answers("first") + "\r" + case_answers("second") + "\r" +
                           case_answers("third") + "M" + "CE2\ry02new name\rnM" + "CD1\ryM" +
                           "CJ3\ry\rguilty\rM\r" + "EQ");
  try {
    EXPECT_EQ(recordbook::run_blotbook(blotbook, ""), 0) << blotbook.screen_dump();
  } catch (const machine::FatalError& error) {
    // A fatal stop is an expected outcome here, so its message is kept for the caller to judge.
    // Running out of keys is a failure, since the program then asks something that the script does
    // not foresee.
    session.blotbook_failure = error.what();
  } catch (const testing::ScriptExhausted&) {
    ADD_FAILURE() << "BLOTBOOK waits for more keys\n" << blotbook.screen_dump();
  }
  session.acknowledged = std::move(blotbook.acknowledged);

  // BLOTXFER runs even after BLOTBOOK has stopped. The one fault is then spent, so the conversion
  // should go through.
  testing::WorkingOn<> blotxfer(disk);
  type_paced(blotxfer, "\r\rC:\\\r\r1992\rC:\\\rNEW\\\rN\rY2\r");
  try {
    EXPECT_EQ(converter::run_blotxfer(blotxfer), 0) << blotxfer.screen_dump();
  } catch (const machine::FatalError& error) {
    session.blotxfer_failure = error.what();
  } catch (const testing::ScriptExhausted&) {
    ADD_FAILURE() << "BLOTXFER waits for more keys\n" << blotxfer.screen_dump();
  }
  // Checked after fatal stops too: the files must be closed when the exception unwinds the
  // program.
  EXPECT_EQ(disk.open_handles(), 0);
}

// Record n (from 0) of a file's bytes; "" past its end.
std::string record_of(const std::string& bytes, std::size_t n) {
  // For a file of two records, n = 2 starts exactly at the end and gives "", which differs from
  // any whole record.
  return n * records::record_size < bytes.size()
             ? bytes.substr(n * records::record_size, records::record_size)
             : std::string();
}

// Every case the screens acknowledged before the fault is there as acknowledged, or as
// the one write under way when it came left it.
void expect_acknowledged_cases_kept(const Session& run, const Session& baseline) {
  const std::string held = run.disk.file(year_file).value_or("");
  EXPECT_EQ(held.size() % records::record_size, 0u) << "the year's file ends mid-record";
  const std::string last = run.acknowledged.empty() ? "" : run.acknowledged.back();
  // Finds where in the full session the faulty one stopped. The state after it in the baseline is
  // what the interrupted write was working towards.
  std::size_t step = 0;
  while (step < baseline.acknowledged.size() && baseline.acknowledged[step] != last) ++step;
  ASSERT_LT(step, baseline.acknowledged.size()) << "a state the full session never showed";
  const std::string& next =
      step + 1 < baseline.acknowledged.size() ? baseline.acknowledged[step + 1] : last;
  // The interrupted step may have added a record or not, so the larger of the two states is the
  // limit.
  EXPECT_LE(held.size(), std::max(last.size(), next.size()));
  for (std::size_t n = 0; n * records::record_size < last.size(); ++n) {
    const std::string record = record_of(held, n);
    // If the fault came while case 2 was being edited, records 1 and 3 are the same in both states
    // and must match exactly, while record 2 may be the old or the new one, but no mixture.
    EXPECT_TRUE(record == record_of(last, n) || record == record_of(next, n))
        << "acknowledged record " << n + 1 << " lost or changed";
  }
}

// The old year is kept under one of its names; a converted file, where there is one, is
// the whole conversion.
void expect_conversion_whole_or_absent(const Session& run, const Session& baseline) {
  const std::string old = *baseline.disk.file(kept_old_file);
  // A missing file is an empty optional and compares unequal to any string, so at least one of the
  // two names must hold the complete old year.
  EXPECT_TRUE(run.disk.file(old_file) == old || run.disk.file(kept_old_file) == old);
  const std::string converted = *baseline.disk.file(converted_file);
  for (const char* name : {temporary_file, converted_file}) {
    const auto left = run.disk.file(name);
    EXPECT_TRUE(!left || *left == converted) << name << " holds part of a conversion";
  }
}

TEST(FaultInjection, EveryFileOperationFailingEndsInItsMessageAndLosesNothingAcknowledged) {
  Session baseline;
  run_session(baseline, std::nullopt, Fault::no_room);
  ASSERT_EQ(baseline.blotbook_failure, "");
  ASSERT_EQ(baseline.blotxfer_failure, "");
  // The deleted case still takes up its record, so three added cases make three records.
  ASSERT_EQ(baseline.disk.file(year_file)->size(), 3 * records::record_size);
  ASSERT_EQ(baseline.disk.file(converted_file)->size(), 2 * records::record_size);
  ASSERT_FALSE(baseline.disk.file(temporary_file));
  const std::int64_t operations = baseline.disk.operations();

  std::int64_t injected = 0;
  // A short write puts half the bytes down before the disk is full.
  for (const auto& [fault, message] : {std::pair{Fault::no_room, machine::disk_full},
                                       {Fault::io_error, machine::device_io_error},
                                       {Fault::short_write, machine::disk_full}}) {
    for (std::int64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(std::string(message) + " at operation " + std::to_string(n));
      Session run;
      run_session(run, n, fault);
      // Shows that operation n was reached. Without this check, a run that went past its fault
      // could pass without having tested anything.
      ASSERT_EQ(run.disk.faults(), 1);
      ++injected;
      // Joining the two messages also checks that just one program stopped: if both had, the text
      // would be the message twice over.
      EXPECT_EQ(run.blotbook_failure + run.blotxfer_failure, message);
      expect_acknowledged_cases_kept(run, baseline);
      expect_conversion_whole_or_absent(run, baseline);
      // An ASSERT inside a helper leaves only that helper, so the loop is ended here, at the first
      // operation that fails its checks.
      if (HasFailure()) return;
    }
  }
  std::printf("fault injection: %lld file operations in the session, %lld faults injected\n",
              static_cast<long long>(operations), static_cast<long long>(injected));
}

constexpr const char* csv_file = "/work/cases.csv";

struct CsvExport {
  int status = exporter::exported;
  std::string errors;
  MemoryDisk disk;
};

// A year of three cases exported to CSV over `before` (none for a new output); the
// operation numbered `fault_at`, if any, fails.
void run_csv_export(CsvExport& run, const std::optional<std::string>& before,
                    std::optional<std::int64_t> fault_at, Fault fault) {
  MemoryDisk& disk = run.disk;
  disk.add_file(year_file, year_file_bytes({filled_case(1), filled_case(2), filled_case(3)}));
  if (before) disk.add_file(csv_file, *before);
  if (fault_at) disk.fail_at(*fault_at, fault);
  // With /work as the working directory, ARREST91.DAT names the file added above as
  // /work/ARREST91.DAT.
  const machine::HostFiles files(disk, "/work");
  std::ostringstream output;
  std::ostringstream errors;
  run.status = exporter::run_blotexport({"--output", csv_file, "ARREST91.DAT"}, files, output,
                                        errors, false);
  run.errors = errors.str();
  EXPECT_EQ(output.str(), "");
  EXPECT_EQ(disk.open_handles(), 0);
}

TEST(FaultInjection, ACsvExportFailingAnywhereLeavesItsOutputAsItWasOrWhole) {
  std::int64_t injected = 0;
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("OLD CASES\r\n")}) {
    SCOPED_TRACE(before ? "over an old output" : "a new output");
    CsvExport baseline;
    run_csv_export(baseline, before, std::nullopt, Fault::no_room);
    ASSERT_EQ(baseline.status, exporter::exported) << baseline.errors;
    const std::optional<std::string> whole = baseline.disk.file(csv_file);
    ASSERT_TRUE(whole && whole->starts_with("year,entry,"));
    const std::int64_t operations = baseline.disk.operations();

    // The year file is named in the system's words, the output in the host's.
    for (const auto& [fault, input_words, output_words] :
         {std::tuple{Fault::no_room, machine::disk_full, "No space left on device"},
          {Fault::io_error, machine::device_io_error, "Input/output error"}}) {
      for (std::int64_t n = 1; n <= operations; ++n) {
        SCOPED_TRACE(std::string(output_words) + " at operation " + std::to_string(n));
        CsvExport run;
        run_csv_export(run, before, n, fault);
        ASSERT_EQ(run.disk.faults(), 1);
        ++injected;
        EXPECT_EQ(run.status, exporter::failed);
        // Which of the two messages comes depends on whether operation n was on the year file or
        // on the output.
        EXPECT_THAT(
            run.errors,
            ::testing::AnyOf("blotexport: ARREST91.DAT: " + std::string(input_words) + "\n",
                             "blotexport: " + std::string(csv_file) + ": " + output_words + "\n"));
        const std::optional<std::string> left = run.disk.file(csv_file);
        // For a new output, before is empty and equals left only when no file exists.
        EXPECT_TRUE(left == before || left == whole) << "the output holds part of an export";
        std::vector<std::string> names{"ARREST91.DAT"};
        if (left) names.emplace_back("cases.csv");
        // The whole directory is compared, so a leftover under any other name fails the test.
        EXPECT_EQ(run.disk.names("/work"), names) << "a temporary file is left";
        if (HasFailure()) return;
      }
    }
  }
  std::printf("fault injection: %lld faults injected into CSV exports\n",
              static_cast<long long>(injected));
}

}  // namespace
}  // namespace blotbook::testing
