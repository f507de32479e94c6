#pragma once

#include <cstdint>
#include <vector>

namespace blotbook::sound {

// Sound leaves the machine as 16-bit signed mono samples at this rate.
inline constexpr int sample_rate = 44100;

// A speaker tone as samples: a square wave at the frequency, a moderate fifth of full
// scale, for the length in clock ticks, faded in and out over a few milliseconds so that
// it does not click. A frequency of 0 or below is silence of the same length.
std::vector<std::int16_t> tone_wave(int hertz, double ticks);

}  // namespace blotbook::sound
