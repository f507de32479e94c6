/*
 * Runs HostPrinter against real files, pipes and shell commands in a temporary directory, then
 * compares what arrived there or which error came back. The failure tests go through job_failure,
 * which does one whole job (construct, write, finish) and turns a FatalError into a value.
 * failure_of and concerning_of each read one part of that value, so a job that succeeds gives them
 * a fixed text to compare. The signal tests drive the printer directly, because they expect
 * machine::Interrupted and measure how long it takes.
 */
#include "host/host_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "host/host_disk.h"
#include "host/signals_ignored.h"
#include "machine/errors.h"
#include "testing/temporary_directory.h"
#include "testing/terminating_signal_soon.h"

namespace blotbook::host {
namespace {

using testing::TemporaryDirectory;

// The FatalError a print job raises, none when it raises none.
std::optional<machine::FatalError> job_failure(const std::string& setting,
                                               const std::filesystem::path& directory,
                                               std::string_view listing = "LINE\r\n") {
  try {
    // A failure may show in write or only in finish, when the last bytes go out and a command's
    // exit status is known, so the whole job stands inside the try.
    HostPrinter printer(setting, directory, host_disk());
    printer.write(listing);
    printer.finish();
  } catch (const machine::FatalError& error) {
    return error;
  }
  return std::nullopt;
}

// The failure's message, "" when there is none.
std::string failure_of(const std::string& setting, const std::filesystem::path& directory,
                       std::string_view listing = "LINE\r\n") {
  const auto failure = job_failure(setting, directory, listing);
  return failure ? failure->what() : "";
}

TEST(HostPrinter, AppendsEachListingToTheSpoolFileWhenNotSet) {
  TemporaryDirectory directory;
  // Text already in the file shows that the printer appends and does not truncate.
  directory.write(spool_file_name, "OLD\r\n");
  // Unset and empty must mean the same. Each round makes a new printer, and the second appends to
  // what the first left, so the expected text holds ONE and its form feed twice after OLD.
  for (const auto& setting : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    HostPrinter printer(setting, directory.path(), host_disk());
    printer.write("ONE\r\n");
    printer.write("\f");
    printer.finish();
  }
  EXPECT_EQ(directory.read(spool_file_name), "OLD\r\nONE\r\n\fONE\r\n\f");
}

TEST(HostPrinter, TellsTheSpoolFileOnlyOnceAListingWentToIt) {
  TemporaryDirectory directory;
  HostPrinter spool(std::nullopt, directory.path(), host_disk());
  // The destination is known before anything is written, while spool_file_used stays empty until a
  // listing has gone out.
  EXPECT_EQ(spool.destination(), (directory.path() / spool_file_name).string());
  EXPECT_FALSE(spool.spool_file_used());
  spool.write("ONE\r\n");
  spool.finish();
  EXPECT_EQ(spool.spool_file_used(), directory.path() / spool_file_name);

  HostPrinter named((directory.path() / "printer.out").string(), directory.path(), host_disk());
  named.write("ONE\r\n");
  named.finish();
  EXPECT_FALSE(named.spool_file_used());
  // Nothing is written, so no command is started and lp need not be installed. The leading bar is
  // dropped from the text shown to the user.
  EXPECT_EQ(HostPrinter("|lp -d PDF", directory.path(), host_disk()).destination(),
            "the command lp -d PDF");
}

TEST(HostPrinter, AppendsToTheNamedFileAndOpensNothingForAnEmptyListing) {
  TemporaryDirectory directory;
  const auto file = (directory.path() / "printer.out").string();
  {
    HostPrinter printer(file, directory.path(), host_disk());
    // A finish with no bytes before it must not create the file.
    printer.finish();
    EXPECT_FALSE(directory.exists("printer.out"));
    printer.write("FIRST\r\n");
    printer.finish();
    // The same printer serves again after a finish: the second listing reopens the file and lands
    // behind the first.
    printer.write("SECOND\r\n");
    printer.finish();
  }
  EXPECT_EQ(directory.read("printer.out"), "FIRST\r\nSECOND\r\n");
  EXPECT_FALSE(directory.exists(spool_file_name));
}

TEST(HostPrinter, PipesEachListingIntoTheCommand) {
  TemporaryDirectory directory;
  // The quotes keep the path one word for the shell that runs the command.
  const std::string out = "'" + (directory.path() / "piped").string() + "'";
  // Every listing starts the command anew, so it has to append: with a single > the second page
  // would replace the first.
  HostPrinter printer("|cat >> " + out, directory.path(), host_disk());
  printer.write("PAGE 1\r\n");
  printer.write("\f");
  printer.finish();
  // The file can be read at once because finish has waited for the command to end.
  EXPECT_EQ(directory.read("piped"), "PAGE 1\r\n\f");
  printer.write("PAGE 2\r\n");
  printer.finish();
  EXPECT_EQ(directory.read("piped"), "PAGE 1\r\n\fPAGE 2\r\n");
}

TEST(HostPrinter, LargeBlocksAndSmallWritesKeepTheirOrder) {
  TemporaryDirectory directory;
  // Longer than the printer's block of 65,536 bytes: 200,000 is three blocks and 3,392 bytes over.
  const std::string large(200'000, 'L');
  const std::string expected = "A" + large + "B" + large + large + "C";
  const auto piped = "'" + (directory.path() / "piped").string() + "'";
  for (const std::string& setting : {(directory.path() / "file").string(), "|cat > " + piped}) {
    SCOPED_TRACE(setting);
    HostPrinter printer(setting, directory.path(), host_disk());
    // A single byte comes before a large piece each time it matters: if large pieces overtook the
    // bytes still pending, the A would end up behind the first run of L.
    for (const std::string& bytes :
         {std::string("A"), large, std::string("B"), large, large, std::string("C")}) {
      printer.write(bytes);
    }
    printer.finish();
  }
  EXPECT_EQ(directory.read("file"), expected);
  EXPECT_EQ(directory.read("piped"), expected);
}

TEST(HostPrinter, CommandGetsTheDefaultActionOfTheSignalsTheProgramIgnores) {
  TemporaryDirectory directory;
  const std::string out = "'" + (directory.path() / "status").string() + "'";
  // An ignored signal stays ignored across exec, so the command would inherit both of these unless
  // the printer resets them for the child.
  const SignalsIgnored ignored{SIGPIPE, SIGXFSZ};
  // cat takes the listing first, so the write succeeds; then grep reads its own status, which
  // shows what the command's processes inherited.
  EXPECT_EQ(
      failure_of("|cat >/dev/null; grep ^SigIgn: /proc/self/status > " + out, directory.path()),
      "");
  // Skips the seven characters of "SigIgn:"; stoull passes over the tab after it and reads the
  // mask as hexadecimal.
  const std::string mask = directory.read("status").substr(7);
  const unsigned long long ignored_signals = std::stoull(mask, nullptr, 16);
  // Signal n is bit n - 1 of the mask: where SIGPIPE is 13, that is bit 12, or 0x1000.
  EXPECT_EQ(ignored_signals & (1ULL << (SIGPIPE - 1)), 0U);
  EXPECT_EQ(ignored_signals & (1ULL << (SIGXFSZ - 1)), 0U);
}

TEST(HostPrinter, ATerminatingSignalEndsAListingToACommandThatNeverReads) {
  using namespace std::chrono_literals;
  TemporaryDirectory directory;
  // A short listing waits for the command to end, a long one for it to read.
  for (const std::size_t size : {std::size_t{10}, std::size_t{1'000'000}}) {
    SCOPED_TRACE(size);
    HostPrinter printer("|sleep 100000", directory.path(), host_disk());
    const testing::TerminatingSignalSoon signal;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(
        {
          printer.write(std::string(size, 'L'));
          printer.finish();
        },
        machine::Interrupted);
    // SIGKILL would follow SIGTERM only after a second, so a shorter time shows that the command
    // ended on SIGTERM.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
}

// A signal at any moment of a listing to a command that never reads, also between a look at
// the signal and the write or the wait for the command, ends it.
TEST(HostPrinter, ASignalAtAnyMomentOfAListingToACommandEndsItAtOnce) {
  using namespace std::chrono_literals;
  TemporaryDirectory directory;
  // The fixed seed repeats the same series of delays with the same library; where in the listing
  // each signal lands still depends on scheduling.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> delay_microseconds(1, 3000);
  // More than a Linux pipe holds by default (65,536 bytes), so with no reader the write has to
  // block.
  const std::string listing(200'000, 'L');
  std::chrono::steady_clock::duration longest{};
  for (int run = 0; run < 1000; ++run) {
    // With exec the shell becomes the sleep, so a signal to the command's process reaches the
    // sleep itself.
    HostPrinter printer("|exec sleep 100000", directory.path(), host_disk());
    const auto start = std::chrono::steady_clock::now();
    const testing::TerminatingSignalSoon signal(
        std::chrono::microseconds{delay_microseconds(random)});
    EXPECT_THROW(
        {
          printer.write(listing);
          printer.finish();
        },
        machine::Interrupted)
        << "run " << run;
    // The slowest run is kept, so a single late ending among the thousand fails the test.
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_LT(longest, 1s);
}

TEST(HostPrinter, FailuresAreDeviceErrors) {
  TemporaryDirectory directory;
  // The parent directories do not exist, so the file cannot be created either.
  const auto missing = (directory.path() / "no" / "such" / "dir" / "printer.out").string();
  EXPECT_EQ(failure_of(missing, directory.path()), machine::device_fault);
  EXPECT_EQ(failure_of(directory.path().string(), directory.path()),
            machine::device_fault);  // a directory
  EXPECT_EQ(failure_of("|", directory.path()), machine::device_fault);
  EXPECT_EQ(failure_of("|blotbook-no-such-command", directory.path()), machine::device_fault);
  // cat reads everything, so no write fails and the exit status alone makes the error.
  EXPECT_EQ(failure_of("|cat >/dev/null; exit 3", directory.path()), machine::device_io_error);
  // Linux opens this device normally and fails each write to it with ENOSPC.
  EXPECT_EQ(failure_of("/dev/full", directory.path()), machine::out_of_paper);
  // A command that stops reading: the program is not killed by SIGPIPE.
  EXPECT_EQ(failure_of("|exit 1", directory.path(), std::string(1 << 20, 'x')),
            machine::device_io_error);
  // Here the exit status is 0, so the error can come only from the write: 1,048,576 bytes do not
  // fit in the pipe, and the rest finds no reader.
  EXPECT_EQ(failure_of("|true", directory.path(), std::string(1 << 20, 'x')),
            machine::device_io_error);
}

// What the failure concerns, "no failure" when there is none.
std::string concerning_of(const std::string& setting, const std::filesystem::path& directory,
                          std::string_view listing = "LINE\r\n") {
  const auto failure = job_failure(setting, directory, listing);
  return failure ? failure->concerning() : "no failure";
}

TEST(HostPrinter, AFailedCommandConcernsItsLastLineOfErrorOutput) {
  TemporaryDirectory directory;
  // Only the last line is kept, so "first" is absent. Its carriage return and line feed are cut
  // off, and the escape byte that printf makes of \033 is shown as \e.
  EXPECT_EQ(
      concerning_of("|cat >/dev/null; echo first >&2; printf 'lp: no \\033[1mserver\\r\\n' >&2; "
                    "exit 1",
                    directory.path()),
      "printer command \"cat >/dev/null; echo first >&2; printf 'lp: no \\033[1mserver\\r\\n' "
      ">&2; exit 1\": lp: no \\e[1mserver");
  // With no error output to quote, the status is given in its place.
  EXPECT_EQ(concerning_of("|cat >/dev/null; exit 3", directory.path()),
            "printer command \"cat >/dev/null; exit 3\" ended with status 3");
  // The expected text includes the shell's own wording, so it holds for a /bin/sh that reports a
  // missing command this way.
  EXPECT_EQ(
      concerning_of("|blotbook-no-such-command", directory.path()),
      "printer command \"blotbook-no-such-command\": sh: 1: blotbook-no-such-command: not found");
  // A command that stops reading early: the write fails, and the reason is still given.
  EXPECT_EQ(concerning_of("|echo gone >&2; exit 1", directory.path(), std::string(1 << 20, 'x')),
            "printer command \"echo gone >&2; exit 1\": gone");
  // Error output alone is no failure: the command ended with status 0.
  EXPECT_EQ(concerning_of("|cat >/dev/null; echo fine >&2", directory.path()), "no failure");
}

}  // namespace
}  // namespace blotbook::host
