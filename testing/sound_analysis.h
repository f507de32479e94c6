#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace blotbook::testing {

// A tone found in sound: its frequency from the spacing of its zero crossings, and its length.
struct MeasuredTone {
  double hertz;
  double seconds;
};

// The tones of a recording in order: each a run of samples that are not exactly zero, as
// a faded tone is between its silent first and last samples.
std::vector<MeasuredTone> measured_tones(std::span<const std::int16_t> samples, int rate);

// The samples of a WAV file of 16-bit mono PCM at the rate, as far as its header counts
// them; empty, with a test failure, when the bytes are of another format.
std::vector<std::int16_t> wav_samples(std::string_view file, int rate);

}  // namespace blotbook::testing
