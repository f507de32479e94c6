#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "sound/sound_output.h"

namespace blotbook::sound {

// The desktop's sound server through PulseAudio's client library, which PulseAudio and
// PipeWire both serve; the server is found the usual way (PULSE_SERVER, the user's runtime
// directory) and never started. The library is opened and the server connected on a
// thread of their own, so a server that does not answer never holds the program up; the
// library's main loop feeds the server only what it asks for, so a stop is heard at once.
class SoundServer : public SoundOutput {
 public:
  enum class State {
    connecting,
    answered,
    // The library or the server is missing, failed, or did not answer in time.
    failed,
  };

  // Starts connecting and returns at once.
  SoundServer();
  // Lets the last tone finish before the connection closes, unless the server has
  // stopped answering.
  ~SoundServer() override;
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  State state() const;
  // False unless the server has answered and has not failed since.
  bool play(std::span<const std::int16_t> samples) override;
  void stop() override;

 private:
  // The library's objects and the samples on their way, shared with the connecting
  // thread and the library's main loop.
  struct Connection;

  std::shared_ptr<Connection> connection_;
};

}  // namespace blotbook::sound
