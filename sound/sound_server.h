#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <thread>

#include "host/sound_output.h"

struct pa_simple;

namespace blotbook::sound {

// The desktop's sound server through libpulse-simple, which PulseAudio and PipeWire both
// serve; the server is found the usual way (PULSE_SERVER, the user's runtime directory).
// The library's writes wait for the server, so a thread of its own feeds the server in
// short pieces while the program goes on, and a stop is heard at once.
class SoundServer : public host::SoundOutput {
 public:
  // Nullptr when no server answers.
  static std::unique_ptr<SoundServer> connect();
  // Lets the last tone finish before the connection closes, unless the server has
  // stopped answering.
  ~SoundServer() override;
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // False once the server has failed.
  bool play(std::span<const std::int16_t> samples) override;
  void stop() override;

 private:
  // The samples on their way and the connection, shared with the feeding thread.
  struct Feed;

  explicit SoundServer(pa_simple* stream);

  std::shared_ptr<Feed> feed_;
  std::thread feeder_;
};

}  // namespace blotbook::sound
