#include "sound/host_speaker.h"

#include <cstdlib>

#include "host/tone_wave.h"
#include "host/wav_file.h"
#include "sound/sound_server.h"

namespace blotbook::sound {
namespace {

constexpr std::string_view wav_prefix = "wav:";

bool over_ssh() {
  const char* connection = std::getenv("SSH_CONNECTION");
  return connection != nullptr && *connection != '\0';
}

std::unique_ptr<host::SoundOutput> output_of(std::string_view setting, machine::Disk& disk) {
  if (setting.starts_with(wav_prefix) && setting.size() > wav_prefix.size()) {
    return host::WavFile::open(disk, std::string(setting.substr(wav_prefix.size())));
  }
  // A sound server of an SSH session plays on the far machine, not the officer's.
  if (setting != "server" && over_ssh()) return nullptr;
  return SoundServer::connect();
}

}  // namespace

HostSpeaker::HostSpeaker(std::string_view setting, machine::Disk& disk) {
  if (setting == "off") return;
  if (setting != "bell") output_ = output_of(setting, disk);
  bell_ = output_ == nullptr;
}

std::string HostSpeaker::setting_from_environment() {
  const char* value = std::getenv("BLOTBOOK_SOUND");
  return value != nullptr ? value : "auto";
}

bool HostSpeaker::sound(int hertz, double ticks) {
  if (output_) {
    const auto samples = host::tone_wave(hertz, ticks);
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
