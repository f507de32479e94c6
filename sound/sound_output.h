#pragma once

#include <cstdint>
#include <span>

namespace blotbook::sound {

// Where the speaker's samples go: the desktop's sound server or a WAV file.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the samples sounding and returns without waiting for them; false when the
  // output failed and can take no more.
  virtual bool play(std::span<const std::int16_t> samples) = 0;
  // Drops what has not sounded yet.
  virtual void stop() = 0;
};

}  // namespace blotbook::sound
