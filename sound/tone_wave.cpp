#include "sound/tone_wave.h"

#include <algorithm>
#include <cmath>

#include "machine/pc_timer.h"

namespace blotbook::sound {
namespace {

constexpr double peak = 32767.0 / 5;
constexpr std::int64_t fade_samples = sample_rate * 5 / 1000;

}  // namespace

std::vector<std::int16_t> tone_wave(int hertz, double ticks) {
  if (!(ticks > 0)) return {};
  const auto count =
      static_cast<std::int64_t>(std::lround(ticks * machine::seconds_per_tick * sample_rate));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count), 0);
  if (hertz <= 0) return samples;
  // A short tone fades over a quarter of itself each way.
  const std::int64_t fade = std::max<std::int64_t>(std::min(fade_samples, count / 4), 1);
  for (std::int64_t i = 0; i < count; ++i) {
    // The half period a sample falls in, counted exactly: the frequency does not drift.
    const bool high = (2 * hertz * i / sample_rate) % 2 == 0;
    const double gain =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround((high ? peak : -peak) * gain));
  }
  return samples;
}

}  // namespace blotbook::sound
