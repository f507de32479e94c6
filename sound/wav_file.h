#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "machine/disk.h"
#include "sound/sound_output.h"

namespace blotbook::sound {

// Tones appended to a WAV file (PCM, mono, 16 bits at the sample rate), whose header
// counts whole tones only: a run that stops mid-write leaves a file that plays.
class WavFile : public SoundOutput {
 public:
  // Opens the file on the disk, creating it when missing; nullptr when it cannot be
  // opened or holds anything other than a WAV file of this format.
  static std::unique_ptr<WavFile> open(machine::Disk& disk, const std::filesystem::path& path);
  ~WavFile() override;
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  bool play(std::span<const std::int16_t> samples) override;
  // A tone in the file has already been written whole.
  void stop() override {}

 private:
  WavFile(machine::Disk& disk, int handle, std::uint32_t data_bytes);

  machine::Disk& disk_;
  int handle_;
  std::uint32_t data_bytes_;
};

}  // namespace blotbook::sound
