#include "machine/sound_server.h"

#include <pulse/simple.h>

#include "machine/tone_wave.h"

namespace blotbook::machine {
namespace {

constexpr std::uint32_t bytes_per_second = sample_rate * 2;

}  // namespace

std::unique_ptr<SoundServer> SoundServer::connect() {
  const pa_sample_spec format{PA_SAMPLE_S16NE, sample_rate, 1};
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  // Room for the longest tone, so that writing one never waits for it to be played:
  // the machine holds the program itself, and typed keys can end the hold.
  buffer.tlength = 4 * bytes_per_second;
  // Playback starts with the first sample instead of waiting for a full buffer.
  buffer.prebuf = 2;
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "BLOTBOOK", PA_STREAM_PLAYBACK, nullptr, "speaker",
                                    &format, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<SoundServer>(new SoundServer(stream));
}

SoundServer::~SoundServer() {
  int error = 0;
  pa_simple_drain(stream_, &error);
  pa_simple_free(stream_);
}

bool SoundServer::play(std::span<const std::int16_t> samples) {
  int error = 0;
  return pa_simple_write(stream_, samples.data(), samples.size_bytes(), &error) >= 0;
}

void SoundServer::stop() {
  int error = 0;
  pa_simple_flush(stream_, &error);
}

}  // namespace blotbook::machine
