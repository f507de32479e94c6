#include <gtest/gtest.h>

#include "host/host_disk.h"
#include "machine/pc_timer.h"
#include "sound/host_speaker.h"
#include "sound/tone_wave.h"
#include "testing/environment_setting.h"
#include "testing/scenario.h"
#include "testing/sound_analysis.h"

namespace blotbook::testing {
namespace {

TEST(SoundScenario, StartUpSoundsItsTwoTonesIntoTheWavFile) {
  Scenario scenario;
  const auto file = scenario.directory.path() / "tones.wav";
  {
    sound::HostSpeaker speaker("wav:" + file.string(), host::host_disk());
    scenario.machine.sound_through(speaker);
    EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  }  // the end of the run closes the file
  const auto tones = measured_tones(
      wav_samples(scenario.directory.read("tones.wav"), sound::sample_rate), sound::sample_rate);
  ASSERT_EQ(tones.size(), 2U);
  EXPECT_NEAR(tones[0].hertz, 350, 350 * 0.01);
  EXPECT_NEAR(tones[0].seconds, 11 * machine::seconds_per_tick,
              11 * machine::seconds_per_tick * 0.01);
  EXPECT_NEAR(tones[1].hertz, 300, 300 * 0.01);
  EXPECT_NEAR(tones[1].seconds, 10 * machine::seconds_per_tick,
              10 * machine::seconds_per_tick * 0.01);
  EXPECT_EQ(scenario.machine.bells, 0);
}

TEST(SoundScenario, WithTheSoundServerGoneTheTonesRingTheBell) {
  Scenario scenario;
  // Names a socket that does not exist in the fresh directory. It is set before the speaker is
  // built and stays in force through the run.
  const EnvironmentSetting no_server("PULSE_SERVER",
                                     "unix:" + (scenario.directory.path() / "none").string());
  sound::HostSpeaker speaker("server", host::host_disk());
  scenario.machine.sound_through(speaker);
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  EXPECT_EQ(scenario.machine.tones.size(), 2U);
  // One bell stands in for each of the two tones, which are still recorded as tones.
  EXPECT_EQ(scenario.machine.bells, 2);
}

}  // namespace
}  // namespace blotbook::testing
