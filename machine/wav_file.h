#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "machine/sound_output.h"

namespace blotbook::machine {

// Tones appended to a WAV file (PCM, mono, 16 bits at the sample rate), whose header
// counts whole tones only: a run that stops mid-write leaves a file that plays.
class WavFile : public SoundOutput {
 public:
  // Opens the file, creating it when missing; nullptr when it cannot be opened or holds
  // anything other than a WAV file of this format.
  static std::unique_ptr<WavFile> open(const std::filesystem::path& path);
  ~WavFile() override;
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  bool play(std::span<const std::int16_t> samples) override;
  // A tone in the file has already been written whole.
  void stop() override {}

 private:
  WavFile(int descriptor, std::uint32_t data_bytes);

  int descriptor_;
  std::uint32_t data_bytes_;
};

}  // namespace blotbook::machine
