#include "sound/host_speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "sound/tone_wave.h"
#include "testing/environment_setting.h"
#include "testing/memory_disk.h"
#include "testing/sound_analysis.h"
#include "testing/stand_in_sound_server.h"
#include "testing/temporary_directory.h"

namespace blotbook::sound {
namespace {

using namespace std::chrono_literals;
using testing::EnvironmentSetting;

// The tones of a WAV file on the disk.
std::vector<testing::MeasuredTone> tones_in(const testing::MemoryDisk& disk, const char* path) {
  const auto file = disk.file(path);
  if (!file) {
    ADD_FAILURE() << "no file " << path;
    return {};
  }
  return testing::measured_tones(testing::wav_samples(*file, sample_rate), sample_rate);
}

TEST(Speaker, WavFileGetsEachToneAfterThoseOfEarlierRuns) {
  testing::MemoryDisk disk;
  disk.add_directory("/work");
  {
    HostSpeaker speaker("wav:/work/TONES.WAV", disk);
    EXPECT_TRUE(speaker.sound(350, 11));
    EXPECT_TRUE(speaker.sound(300, 10));
  }
  {
    HostSpeaker speaker("wav:/work/TONES.WAV", disk);
    EXPECT_TRUE(speaker.sound(500, 20));
  }
  EXPECT_EQ(disk.open_handles(), 0);
  const auto tones = tones_in(disk, "/work/TONES.WAV");
  ASSERT_EQ(tones.size(), 3U);
  EXPECT_NEAR(tones[0].hertz, 350, 3.5);
  EXPECT_NEAR(tones[1].hertz, 300, 3);
  EXPECT_NEAR(tones[2].hertz, 500, 5);
}

TEST(Speaker, WithoutASoundOutputTheToneIsTheBellsOrNobodys) {
  testing::MemoryDisk disk;
  disk.add_file("/work/NOTES.TXT", "not a sound file\n");
  disk.add_file("/work/SHORT.WAV", "RIFF");
  // No sound server listens here.
  const EnvironmentSetting no_server("PULSE_SERVER", "unix:/nonexistent/blotbook/native");
  const struct {
    std::string setting;
    bool sounds;  // false: the machine rings the bell
  } cases[] = {
      {"off", true},
      {"bell", false},
      {"server", false},
      {"auto", false},
      {"anything else", false},
      {"wav:", false},
      {"wav:/work/no/folder/TONES.WAV", false},
      {"wav:/work/NOTES.TXT", false},
      {"wav:/work/SHORT.WAV", false},
      {"wav:/work", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.setting);
    HostSpeaker speaker(test.setting, disk);
    EXPECT_EQ(speaker.sound(400, 10), test.sounds);
    EXPECT_EQ(speaker.sound(400, 10), test.sounds);
  }
  EXPECT_EQ(disk.file("/work/NOTES.TXT"), "not a sound file\n");
  EXPECT_EQ(disk.file("/work/SHORT.WAV"), "RIFF");
  EXPECT_EQ(disk.open_handles(), 0);
}

// A server that takes the connection and never answers: every tone, before the connection's
// bound and after it, is the bell's at once, and the end of the run does not wait for it.
TEST(Speaker, AServerThatNeverAnswersLeavesTheBellWithoutAWait) {
  const testing::TemporaryDirectory directory;
  testing::MemoryDisk disk;
  const testing::StandInSoundServer silent(directory.path() / "native", "");
  const EnvironmentSetting server("PULSE_SERVER", silent.address());
  const auto started = std::chrono::steady_clock::now();
  {
    HostSpeaker speaker("server", disk);
    for (auto waited = 0ms; waited < 400ms; waited += 50ms) {
      const auto asked = std::chrono::steady_clock::now();
      EXPECT_FALSE(speaker.sound(350, 11));
      EXPECT_LT(std::chrono::steady_clock::now() - asked, 50ms);
      std::this_thread::sleep_for(50ms);
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 600ms);
}

TEST(Speaker, AnOutputThatFailsLeavesTheBellForTheRestOfTheRun) {
  testing::MemoryDisk disk;
  disk.add_directory("/work");
  HostSpeaker speaker("wav:/work/TONES.WAV", disk);
  EXPECT_TRUE(speaker.sound(400, 10));
  // Half of the next tone's samples reach the disk, then it is full.
  disk.fail_every(testing::MemoryDisk::Operation::write, testing::MemoryDisk::Fault::short_write);
  EXPECT_FALSE(speaker.sound(400, 10));
  disk.stop_failing();
  EXPECT_FALSE(speaker.sound(400, 10));
  EXPECT_EQ(disk.open_handles(), 0);
  // The header counts the whole tone only.
  const auto tones = tones_in(disk, "/work/TONES.WAV");
  ASSERT_EQ(tones.size(), 1U);
  EXPECT_NEAR(tones[0].hertz, 400, 4);
}

}  // namespace
}  // namespace blotbook::sound
