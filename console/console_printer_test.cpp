/*
 * Checks when a print job starts and ends, and that the screen is drawn before the first bytes of
 * a job. DrawingMachine records the order: present copies the screen, and the first write of a job
 * files that copy, so a missing or late present would leave an older picture in the record.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "machine/errors.h"
#include "testing/scripted_machine.h"

namespace blotbook::console {
namespace {

class ConsolePrinterTest : public ::testing::Test {
 protected:
  testing::ScriptedMachine machine;
  Console console{machine};
};

TEST_F(ConsolePrinterTest, FinishEndsTheJobAndFailuresStopTheProgram) {
  console.print_laid_out("x\r\n");
  console.print_finish();
  EXPECT_EQ(machine.print_jobs, std::vector<std::string>{"x\r\n"});
  // Set only after the first job has ended, so the failure meets the start of a new one.
  machine.printer_failure = machine::out_of_paper;
  EXPECT_THROW(console.print_laid_out("y"), machine::FatalError);
}

// Keeps the screen as last drawn and what it was when each job began.
class DrawingMachine : public testing::ScriptedMachine {
 public:
  void present() override {
    drawn = screen;
    ScriptedMachine::present();
  }
  void printer_write(std::string_view bytes) override {
    // job_open is still false only on the first write of a job, so one picture is kept however
    // many writes follow.
    if (!job_open) drawn_when_jobs_began.push_back(drawn);
    job_open = true;
    ScriptedMachine::printer_write(bytes);
  }
  void printer_finish() override {
    job_open = false;
    ScriptedMachine::printer_finish();
  }

  std::array<std::uint8_t, machine::screen_bytes> drawn{};
  std::vector<std::array<std::uint8_t, machine::screen_bytes>> drawn_when_jobs_began;
  bool job_open = false;
};

TEST(ConsolePrinterDrawing, TheScreenIsDrawnBeforeEachListingReachesThePrinter) {
  DrawingMachine machine;
  Console console{machine};
  for (const char* message : {"FIRST LISTING", "SECOND LISTING"}) {
    console.clear();
    console.write(message);
    console.print_laid_out("x\r\n");
    console.print_laid_out("y\r\n");
    // Without this call the second listing would count as part of the first job and add no
    // picture.
    console.print_finish();
  }
  ASSERT_EQ(machine.drawn_when_jobs_began.size(), 2u);
  for (std::size_t job = 0; job < 2; ++job) {
    std::string shown;
    // Fourteen columns hold SECOND LISTING exactly; FIRST LISTING takes 13, hence its trailing
    // blank below.
    for (int column = 1; column <= 14; ++column) {
      shown +=
          static_cast<char>(machine.drawn_when_jobs_began[job][machine::cell_offset(1, column)]);
    }
    EXPECT_EQ(shown, job == 0 ? "FIRST LISTING " : "SECOND LISTING")
        << "a slow printer would leave the screen before the listing showing";
  }
}

}  // namespace
}  // namespace blotbook::console
