/*
 * Measures tones in recorded samples and reads such samples from WAV bytes, so that tests can
 * check sound by pitch and length. measured_tones cuts the samples into runs at exact zeros and
 * measures each run from its zero crossings. wav_samples checks the header before it decodes the
 * data.
 */
#include "testing/sound_analysis.h"

#include <gtest/gtest.h>

namespace blotbook::testing {
namespace {

// Where the sound crosses zero, in samples, between two samples of opposite signs.
std::vector<double> zero_crossings(std::span<const std::int16_t> run) {
  std::vector<double> crossings;
  for (std::size_t i = 1; i < run.size(); ++i) {
    const double before = run[i - 1];
    const double after = run[i];
    // Zero counts as positive here, so a crossing is found once.
    if ((before < 0) != (after < 0)) {
      // Linear interpolation: -100 at sample 4 and 300 at sample 5 cross at 4 + 100/400 = 4.25.
      crossings.push_back(static_cast<double>(i - 1) + before / (before - after));
    }
  }
  return crossings;
}

MeasuredTone measured(std::span<const std::int16_t> run, int rate) {
  // The run's silent first and last samples belong to the tone too.
  const double seconds = static_cast<double>(run.size() + 2) / rate;
  const auto crossings = zero_crossings(run);
  // One crossing gives no spacing to measure, so the frequency is reported as 0.
  if (crossings.size() < 2) return {0, seconds};
  const double half_periods = static_cast<double>(crossings.size() - 1);
  // Crossings lie half a period apart: 11 of them over 1000 samples at 44100 Hz give 10 * 44100 /
  // 2000 = 220.5 Hz.
  return {half_periods * rate / (2 * (crossings.back() - crossings.front())), seconds};
}

std::uint32_t little_endian(std::string_view bytes, std::size_t offset, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    // Goes from the last byte down, so 44 AC in hex reads as AC44, 44100. The unsigned cast
    // prevents sign extension.
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

std::vector<MeasuredTone> measured_tones(std::span<const std::int16_t> samples, int rate) {
  std::vector<MeasuredTone> tones;
  std::size_t start = 0;
  while (start < samples.size()) {
    while (start < samples.size() && samples[start] == 0) ++start;
    std::size_t end = start;
    while (end < samples.size() && samples[end] != 0) ++end;
    // The run is empty when only trailing silence was left.
    if (end > start) tones.push_back(measured(samples.subspan(start, end - start), rate));
    start = end;
  }
  return tones;
}

std::vector<std::int16_t> wav_samples(std::string_view file, int rate) {
  // The size test comes first because the reads after it use fixed offsets in a 44-byte header.
  const bool of_format = file.size() >= 44 && file.substr(0, 4) == "RIFF" &&
                         file.substr(8, 8) == "WAVEfmt " && little_endian(file, 20, 2) == 1 &&
                         little_endian(file, 22, 2) == 1 &&
                         little_endian(file, 24, 4) == static_cast<std::uint32_t>(rate) &&
                         little_endian(file, 34, 2) == 16 && file.substr(36, 4) == "data";
  if (!of_format) {
    ADD_FAILURE() << "not a 16-bit mono WAV file at " << rate << " Hz";
    return {};
  }
  const std::uint32_t data_bytes = little_endian(file, 40, 4);
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36.
  EXPECT_EQ(little_endian(file, 4, 4), 36 + data_bytes);
  EXPECT_GE(file.size(), 44 + data_bytes);
  std::vector<std::int16_t> samples;
  // Bounded by the file as well as the header, so a truncated file fails the check above but is
  // still read within its bytes.
  for (std::size_t at = 44; at + 1 < file.size() && at < 44 + data_bytes; at += 2) {
    samples.push_back(static_cast<std::int16_t>(little_endian(file, at, 2)));
  }
  return samples;
}

}  // namespace blotbook::testing
