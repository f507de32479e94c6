#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "machine/sound_output.h"

struct pa_simple;

namespace blotbook::machine {

// The desktop's sound server through libpulse-simple, which PulseAudio and PipeWire both
// serve; the server is found the usual way (PULSE_SERVER, the user's runtime directory).
class SoundServer : public SoundOutput {
 public:
  // Nullptr when no server answers.
  static std::unique_ptr<SoundServer> connect();
  // Lets the last tone finish before the connection closes.
  ~SoundServer() override;
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool play(std::span<const std::int16_t> samples) override;
  void stop() override;

 private:
  explicit SoundServer(pa_simple* stream) : stream_(stream) {}

  pa_simple* stream_;
};

}  // namespace blotbook::machine
