#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/host_disk.h"
#include "machine/pc_timer.h"
#include "sound/host_speaker.h"
#include "sound/tone_wave.h"
#include "testing/environment_setting.h"
#include "testing/sound_analysis.h"
#include "testing/stand_in_sound_server.h"
#include "testing/temporary_directory.h"

extern char** environ;

namespace blotbook::sound {
namespace {

using namespace std::chrono_literals;
using testing::EnvironmentSetting;
using testing::measured_tones;

testing::MeasuredTone longest(const std::vector<testing::MeasuredTone>& tones) {
  return *std::max_element(tones.begin(), tones.end(),
                           [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
}

// Whether the speaker's sound server answers: until it does, even a tone of no length is
// left to the bell, and past the connection's bound it never will.
bool answers(HostSpeaker& speaker) {
  for (auto waited = 0ms; waited < 500ms; waited += 10ms) {
    if (speaker.sound(400, 0)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

double total_seconds(const std::vector<testing::MeasuredTone>& tones) {
  double seconds = 0;
  for (const auto& tone : tones) seconds += tone.seconds;
  return seconds;
}

// parec recording the monitor of the server's sink into a file: the samples as the sink
// played them, silence included.
class Recording {
 public:
  Recording(const std::string& address, const std::filesystem::path& file) : file_(file) {
    const std::vector<std::string> words = {"parec",
                                            "--server=" + address,
                                            "--device=@DEFAULT_MONITOR@",
                                            "--format=s16le",
                                            "--rate=" + std::to_string(sample_rate),
                                            "--channels=1",
                                            "--raw",
                                            "--latency-msec=20"};
    std::vector<char*> arguments;
    for (const auto& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawnp(&process_, "parec", &actions, nullptr, arguments.data(), environ) != 0) {
      process_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Recording() {
    if (process_ < 0) return;
    kill(process_, SIGTERM);
    waitpid(process_, nullptr, 0);
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool started() const { return process_ >= 0; }

  std::vector<std::int16_t> samples() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                             static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return samples;
  }

  // Waits, for ten seconds at most, until the recording has gone on this long after its
  // last sound (or after its start, while there is none yet).
  std::vector<std::int16_t> samples_after_silence_of(std::chrono::milliseconds silence) const {
    const auto silent_samples = static_cast<std::size_t>(silence.count() * sample_rate / 1000);
    std::vector<std::int16_t> recorded;
    for (auto waited = 0ms; waited < 10s; waited += 20ms) {
      recorded = samples();
      std::size_t end = recorded.size();
      while (end > 0 && recorded[end - 1] == 0) --end;
      if (recorded.size() - end >= silent_samples) break;
      std::this_thread::sleep_for(20ms);
    }
    return recorded;
  }

 private:
  std::filesystem::path file_;
  pid_t process_ = -1;
};

// The sound server that tools/test starts with a null sink, at the address in
// BLOTBOOK_TEST_SOUND_SERVER; every test is skipped while it is not up.
class SoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* address = std::getenv("BLOTBOOK_TEST_SOUND_SERVER");
    if (address == nullptr || *address == '\0') {
      GTEST_SKIP() << "BLOTBOOK_TEST_SOUND_SERVER is not set: tools/test starts a server";
    }
    address_ = address;
    server_.emplace("PULSE_SERVER", address_);
    local_session_.emplace("SSH_CONNECTION", std::nullopt);
    HostSpeaker probe("server", host::host_disk());
    if (!answers(probe)) GTEST_SKIP() << "no sound server is up at " << address_;
  }

  // A recording that has begun, or a failure.
  void start_recording() {
    recording_.emplace(address_, directory_.path() / "monitor.raw");
    ASSERT_TRUE(recording_->started()) << "parec (pulseaudio-utils) could not be started";
    recording_->samples_after_silence_of(100ms);
    ASSERT_FALSE(recording_->samples().empty()) << "parec recorded nothing";
  }

  std::string address_;
  std::optional<EnvironmentSetting> server_;
  std::optional<EnvironmentSetting> local_session_;
  testing::TemporaryDirectory directory_;
  std::optional<Recording> recording_;
};

TEST_F(SoundServerTest, PlaysTheErrorToneOnTheSink) {
  ASSERT_NO_FATAL_FAILURE(start_recording());
  {
    HostSpeaker speaker("server", host::host_disk());
    ASSERT_TRUE(answers(speaker));
    EXPECT_TRUE(speaker.sound(400, 10));
  }  // the end of the run lets the tone finish
  const auto tones = measured_tones(recording_->samples_after_silence_of(200ms), sample_rate);
  ASSERT_FALSE(tones.empty());
  // A server that pauses on a loaded machine plays the rest of the tone a little later.
  EXPECT_NEAR(longest(tones).hertz, 400, 400 * 0.01);
  EXPECT_NEAR(total_seconds(tones), 10 * machine::seconds_per_tick,
              10 * machine::seconds_per_tick * 0.01);
}

TEST_F(SoundServerTest, SilenceEndsTheToneAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start_recording());
  {
    HostSpeaker speaker("server", host::host_disk());
    ASSERT_TRUE(answers(speaker));
    EXPECT_TRUE(speaker.sound(500, 20));
    std::this_thread::sleep_for(100ms);
    speaker.silence();
  }
  const auto tones = measured_tones(recording_->samples_after_silence_of(200ms), sample_rate);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(longest(tones).hertz, 500, 500 * 0.01);
  EXPECT_LT(total_seconds(tones), 20 * machine::seconds_per_tick / 2);
}

TEST_F(SoundServerTest, AutoTakesTheServerOnlyOutsideAnSshSession) {
  HostSpeaker local("auto", host::host_disk());
  EXPECT_TRUE(answers(local));
  const EnvironmentSetting over_ssh("SSH_CONNECTION", "192.0.2.1 50000 192.0.2.2 22");
  HostSpeaker far("auto", host::host_disk());
  EXPECT_FALSE(answers(far));
  HostSpeaker asked_for("server", host::host_disk());
  EXPECT_TRUE(answers(asked_for));
}

// A key typed in the middle of a tone ends it (silence) and the program goes on to the next
// tone: neither waits for a server that has just gone away or stopped answering, and the
// tones of one gone are the bell's from then on.
TEST_F(SoundServerTest, AServerLostInTheMiddleOfAToneHoldsNothingUp) {
  if (!address_.starts_with("unix:")) GTEST_SKIP() << "the stand-in relays to a unix socket";
  // The stand-in relays bytes only, so the client must not hand the server shared memory.
  const auto client_configuration = directory_.path() / "client.conf";
  std::ofstream(client_configuration) << "enable-shm = no\nenable-memfd = no\n";
  const EnvironmentSetting bytes_only("PULSE_CLIENTCONFIG", client_configuration.string());
  for (const bool gone : {true, false}) {
    SCOPED_TRACE(gone ? "gone away" : "stopped answering");
    testing::StandInSoundServer stand_in(directory_.path() / (gone ? "gone" : "silent"),
                                         address_.substr(std::string_view("unix:").size()));
    const EnvironmentSetting through_stand_in("PULSE_SERVER", stand_in.address());
    HostSpeaker speaker("server", host::host_disk());
    ASSERT_TRUE(answers(speaker));
    EXPECT_TRUE(speaker.sound(500, 20));
    std::this_thread::sleep_for(100ms);
    if (gone) {
      stand_in.go_away();
    } else {
      stand_in.stop_answering();
    }
    const auto key_typed = std::chrono::steady_clock::now();
    speaker.silence();
    bool bell = !speaker.sound(400, 10);
    EXPECT_LT(std::chrono::steady_clock::now() - key_typed, 100ms);
    for (auto waited = 0ms; gone && !bell && waited < 1s; waited += 20ms) {
      std::this_thread::sleep_for(20ms);
      bell = !speaker.sound(400, 0.5);
    }
    EXPECT_EQ(bell, gone);
  }
}

}  // namespace
}  // namespace blotbook::sound
