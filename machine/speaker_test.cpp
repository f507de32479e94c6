/*
 * Checks what Speaker does with its setting string, from the tones that reach a WAV file to the
 * answers that hand a tone to the machine's bell. Files written by a speaker are read back and
 * judged by the measured pitch of each tone, so the tests do not depend on exact samples. The
 * failing output is provoked in a child process by a limit on file size.
 */
#include "machine/speaker.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "machine/tone_wave.h"
#include "testing/environment_setting.h"
#include "testing/sound_analysis.h"
#include "testing/temporary_directory.h"

namespace blotbook::machine {
namespace {

using testing::EnvironmentSetting;
using testing::TemporaryDirectory;

TEST(Speaker, WavFileGetsEachToneAfterThoseOfEarlierRuns) {
  TemporaryDirectory directory;
  const std::string setting = "wav:" + (directory.path() / "tones.wav").string();
  {
    Speaker speaker(setting);
    EXPECT_TRUE(speaker.sound(350, 11));
    EXPECT_TRUE(speaker.sound(300, 10));
  }
  {
    // The first speaker is gone by now, so this one stands for a later run that must add to the
    // file instead of starting it again.
    Speaker speaker(setting);
    EXPECT_TRUE(speaker.sound(500, 20));
  }
  const auto tones = testing::measured_tones(
      testing::wav_samples(directory.path() / "tones.wav", sample_rate), sample_rate);
  ASSERT_EQ(tones.size(), 3U);
  // The tolerance is one percent of the pitch.
  EXPECT_NEAR(tones[0].hertz, 350, 3.5);
  EXPECT_NEAR(tones[1].hertz, 300, 3);
  EXPECT_NEAR(tones[2].hertz, 500, 5);
}

TEST(Speaker, WithoutASoundOutputTheToneIsTheBellsOrNobodys) {
  TemporaryDirectory directory;
  directory.write("notes.txt", "not a sound file\n");
  // No sound server listens here.
  const EnvironmentSetting no_server("PULSE_SERVER",
                                     "unix:" + (directory.path() / "none").string());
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
      {"wav:" + (directory.path() / "no" / "folder" / "tones.wav").string(), false},
      {"wav:" + (directory.path() / "notes.txt").string(), false},
      {"wav:" + directory.path().string(), false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.setting);
    Speaker speaker(test.setting);
    EXPECT_EQ(speaker.sound(400, 10), test.sounds);
    // The second call checks that the answer stays the same once the output has already been asked
    // for a tone.
    EXPECT_EQ(speaker.sound(400, 10), test.sounds);
  }
  EXPECT_EQ(directory.read("notes.txt"), "not a sound file\n");
}

// Three tones into a file with room for one, in a child process: its exit status 0
// when the first tone sounded and the other two fell to the bell.
[[noreturn]] void sound_three_tones_with_room_for_one(const std::filesystem::path& file) {
  // A sample takes two bytes, so three bytes a sample make room for the header and one and a half
  // tones: the second write begins and then runs out of space.
  const rlim_t limit = 44 + tone_wave(400, 10).size() * 3;
  const rlimit file_size{limit, limit};
  // The signal's default action would end the process at the limit; when it is ignored, the write
  // fails with an error that the speaker can answer.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &file_size);
  Speaker speaker("wav:" + file.string());
  const bool first = speaker.sound(400, 10);
  const bool second = speaker.sound(400, 10);
  const bool third = speaker.sound(400, 10);
  std::exit(first && !second && !third ? 0 : 1);
}

TEST(SpeakerDeathTest, AnOutputThatFailsLeavesTheBellForTheRestOfTheRun) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "tones.wav";
  // The statement runs in a child process, so the size limit and the ignored signal do not reach
  // the other tests, while the file stays for the parent to read.
  EXPECT_EXIT(sound_three_tones_with_room_for_one(file), ::testing::ExitedWithCode(0), "");
  // The header counts the whole tone only, not the part of the second.
  const auto tones = testing::measured_tones(testing::wav_samples(file, sample_rate), sample_rate);
  ASSERT_EQ(tones.size(), 1U);
  EXPECT_NEAR(tones[0].hertz, 400, 4);
}

}  // namespace
}  // namespace blotbook::machine
