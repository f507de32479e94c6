/*
 * Checks tone_wave from its samples alone, with no sound device: pitch and length as
 * measured_tones finds them, then the fades, the volume and the empty or silent cases.
 */
#include "sound/tone_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "machine/pc_timer.h"
#include "testing/sound_analysis.h"

namespace blotbook::sound {
namespace {

TEST(ToneWave, HasTheFrequencyAndLengthOfTheTone) {
  const struct {
    int hertz;
    double ticks;
  } cases[] = {{350, 11}, {300, 10}, {400, 10}, {500, 20}, {700, 0.2}, {880, 0.3}, {37, 18.2}};
  // The two tones under a tick are short enough that the fade is a quarter of the tone, not the
  // usual 220 samples.
  for (const auto& tone : cases) {
    SCOPED_TRACE(std::to_string(tone.hertz) + " Hz, " + std::to_string(tone.ticks) + " ticks");
    const auto samples = tone_wave(tone.hertz, tone.ticks);
    const auto found = testing::measured_tones(samples, sample_rate);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_NEAR(found[0].hertz, tone.hertz, tone.hertz * 0.01);
    const double seconds = tone.ticks * machine::seconds_per_tick;
    EXPECT_NEAR(found[0].seconds, seconds, seconds * 0.01);
  }
}

TEST(ToneWave, FadesInAndOutAtAModerateVolume) {
  const auto samples = tone_wave(400, 10);
  const auto loudest = [&](std::size_t from, std::size_t count) {
    int peak = 0;
    for (std::size_t i = from; i < from + count; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
  };
  const std::size_t millisecond = sample_rate / 1000;
  // Taken mid-tone, clear of both fades, where the gain is 1 and the peak is 32767 / 5, about
  // 6553.
  const int full = loudest(samples.size() / 2, 10 * millisecond);
  EXPECT_GT(full, 32767 / 8);
  EXPECT_LT(full, 32767 / 3);
  // No step at either end: the first and last millisecond stay well below full volume.
  EXPECT_LT(loudest(0, millisecond), full / 3);
  // With a 220-sample fade, the loudest of these 44 samples has gain 43/220, about 1281 against a
  // limit of 2184.
  EXPECT_LT(loudest(samples.size() - millisecond, millisecond), full / 3);
  EXPECT_EQ(samples.front(), 0);
  EXPECT_EQ(samples.back(), 0);
}

TEST(ToneWave, NoFrequencyIsSilenceAndNoLengthIsNothing) {
  const auto silence = tone_wave(0, 10);
  EXPECT_NEAR(static_cast<double>(silence.size()), 10 * machine::seconds_per_tick * sample_rate, 1);
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](std::int16_t s) { return s == 0; }));
  // Lengths of zero or less return before the sample count is computed, so a negative one never
  // becomes a vector size.
  EXPECT_TRUE(tone_wave(400, 0).empty());
  EXPECT_TRUE(tone_wave(400, -3).empty());
}

}  // namespace
}  // namespace blotbook::sound
