#include "sound/host_speaker.h"

#include <cstdlib>

#include "sound/tone_wave.h"
#include "sound/wav_file.h"

namespace blotbook::sound {
namespace {

constexpr std::string_view wav_prefix = "wav:";

bool over_ssh() {
  const char* connection = std::getenv("SSH_CONNECTION");
  return connection != nullptr && *connection != '\0';
}

// A bare "wav:" names no file and falls through to the automatic choice.
bool is_wav_file(std::string_view setting) {
  return setting.starts_with(wav_prefix) && setting.size() > wav_prefix.size();
}

}  // namespace

HostSpeaker::HostSpeaker(std::string_view setting, machine::Disk& disk) {
  if (setting == "off") return;
  if (is_wav_file(setting)) {
    output_ = WavFile::open(disk, std::string(setting.substr(wav_prefix.size())));
  } else if (setting != "bell") {
    // A sound server of an SSH session plays on the far machine, not the officer's.
    server_wanted_ = setting == "server" || !over_ssh();
  }
  bell_ = output_ == nullptr && !server_wanted_;
}

std::string HostSpeaker::setting_from_environment() {
  const char* value = std::getenv("BLOTBOOK_SOUND");
  return value != nullptr ? value : "auto";
}

bool HostSpeaker::sound(int hertz, double ticks) {
  if (server_wanted_) {
    server_wanted_ = false;
    connecting_ = std::make_unique<SoundServer>();
  }
  if (connecting_) {
    const auto state = connecting_->state();
    if (state == SoundServer::State::connecting) return false;
    if (state == SoundServer::State::answered) output_ = std::move(connecting_);
    connecting_.reset();
    bell_ = output_ == nullptr;
  }
  if (output_) {
    const auto samples = tone_wave(hertz, ticks);
    if (samples.empty() || output_->play(samples)) return true;
    output_.reset();
    bell_ = true;
  }
  return !bell_;
}

void HostSpeaker::silence() {
  if (output_) output_->stop();
}

}  // namespace blotbook::sound
