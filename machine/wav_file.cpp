/*
 * Appends 16-bit mono samples to a WAV file and keeps its header in step with them. open() accepts
 * an empty file, which gets a header counting nothing, or one whose header matches the format
 * written here, and takes the count of sample bytes from it. play() uses that count as the place
 * to write, then rewrites the header, so the count in memory decides where the next tone goes.
 */
#include "machine/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/tone_wave.h"

namespace blotbook::machine {
namespace {

constexpr std::size_t header_bytes = 44;
// These two sizes are the header fields that change as the file grows.
constexpr std::size_t riff_size_offset = 4;
constexpr std::size_t data_size_offset = 40;

void put_little_endian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t little_endian(const std::uint8_t* at) {
  // The top byte becomes unsigned before its shift, because 128 or more shifted by 24 does not fit
  // a signed int.
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The header of a file holding this many bytes of samples.
std::array<std::uint8_t, header_bytes> header(std::uint32_t data_bytes) {
  std::array<std::uint8_t, header_bytes> bytes{};
  const auto text = [&](std::size_t offset, std::string_view tag) {
    std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  text(0, "RIFF");
  // The RIFF size leaves out its own field and the tag before it, 8 of the 44 header bytes: 1000
  // sample bytes give 1036.
  put_little_endian(&bytes[riff_size_offset], 36 + data_bytes, 4);
  text(8, "WAVEfmt ");
  put_little_endian(&bytes[16], 16, 4);  // size of the format chunk
  put_little_endian(&bytes[20], 1, 2);   // PCM
  put_little_endian(&bytes[22], 1, 2);   // one channel
  put_little_endian(&bytes[24], sample_rate, 4);
  put_little_endian(&bytes[28], sample_rate * 2, 4);  // bytes a second
  put_little_endian(&bytes[32], 2, 2);                // bytes a sample
  put_little_endian(&bytes[34], 16, 2);               // bits a sample
  text(36, "data");
  put_little_endian(&bytes[data_size_offset], data_bytes, 4);
  return bytes;
}

bool write_at(int descriptor, const std::uint8_t* bytes, std::size_t count, off_t offset) {
  while (count > 0) {
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped; a failure
    // can leave the first part written.
    const ssize_t written = pwrite(descriptor, bytes, count, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

// The sample bytes that an existing file's header counts; nothing when it is not a WAV
// file of this format.
std::optional<std::uint32_t> data_bytes_of(int descriptor) {
  std::array<std::uint8_t, header_bytes> found{};
  ssize_t read_bytes;
  while ((read_bytes = pread(descriptor, found.data(), found.size(), 0)) < 0 && errno == EINTR) {
  }
  // A file shorter than a header ends here.
  if (read_bytes != static_cast<ssize_t>(found.size())) return std::nullopt;
  const std::uint32_t data_bytes = little_endian(&found[data_size_offset]);
  // The expected header is built from the size just read, so that field matches itself and the
  // comparison tests the format: another sample rate or a second channel is refused.
  const auto expected = header(data_bytes);
  // The size of the whole file is not checked: another program may have counted it its way.
  const bool same_format =
      std::equal(found.begin(), found.begin() + riff_size_offset, expected.begin()) &&
      std::equal(found.begin() + riff_size_offset + 4, found.end(),
                 expected.begin() + riff_size_offset + 4);
  if (!same_format) return std::nullopt;
  return data_bytes;
}

}  // namespace

std::unique_ptr<WavFile> WavFile::open(const std::filesystem::path& path) {
  // There is no O_TRUNC, so the tones of earlier runs survive.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::optional<std::uint32_t> data_bytes;
  if (lseek(descriptor, 0, SEEK_END) == 0) {
    const auto empty = header(0);
    if (write_at(descriptor, empty.data(), empty.size(), 0)) data_bytes = 0;
  } else {
    data_bytes = data_bytes_of(descriptor);
  }
  if (!data_bytes) {
    // No WavFile owns the descriptor yet, so it has to be closed here.
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<WavFile>(new WavFile(descriptor, *data_bytes));
}

WavFile::WavFile(int descriptor, std::uint32_t data_bytes)
    : descriptor_(descriptor), data_bytes_(data_bytes) {}

WavFile::~WavFile() {
  close(descriptor_);
}

bool WavFile::play(std::span<const std::int16_t> samples) {
  const std::size_t added = samples.size() * 2;
  // The RIFF size is 36 more than the sample bytes and must fit 32 bits too.
  if (added > std::numeric_limits<std::uint32_t>::max() - 36 - data_bytes_) return false;
  std::vector<std::uint8_t> bytes(added);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    put_little_endian(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]), 2);
  }
  // Samples first, then the header that counts them.
  if (!write_at(descriptor_, bytes.data(), bytes.size(),
                static_cast<off_t>(header_bytes + data_bytes_))) {
    return false;
  }
  // The count grows after the samples are written whole. When that write fails it stays as it was,
  // and a later tone would overwrite the partial one.
  data_bytes_ += static_cast<std::uint32_t>(added);
  const auto counted = header(data_bytes_);
  return write_at(descriptor_, counted.data(), counted.size(), 0);
}

}  // namespace blotbook::machine
