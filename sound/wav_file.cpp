#include "sound/wav_file.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "sound/tone_wave.h"

namespace blotbook::sound {
namespace {

constexpr std::size_t header_bytes = 44;
constexpr std::size_t riff_size_offset = 4;
constexpr std::size_t data_size_offset = 40;

void put_little_endian(std::string& bytes, std::size_t offset, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  }
}

std::uint32_t little_endian(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;)
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

// The header of a file holding this many bytes of samples.
std::string header(std::uint32_t data_bytes) {
  std::string bytes(header_bytes, '\0');
  bytes.replace(0, 4, "RIFF");
  put_little_endian(bytes, riff_size_offset, 36 + data_bytes, 4);
  bytes.replace(8, 8, "WAVEfmt ");
  put_little_endian(bytes, 16, 16, 4);  // size of the format chunk
  put_little_endian(bytes, 20, 1, 2);   // PCM
  put_little_endian(bytes, 22, 1, 2);   // one channel
  put_little_endian(bytes, 24, sample_rate, 4);
  put_little_endian(bytes, 28, sample_rate * 2, 4);  // bytes a second
  put_little_endian(bytes, 32, 2, 2);                // bytes a sample
  put_little_endian(bytes, 34, 16, 2);               // bits a sample
  bytes.replace(36, 4, "data");
  put_little_endian(bytes, data_size_offset, data_bytes, 4);
  return bytes;
}

// The sample bytes that an existing file's header counts; nothing when it is not a WAV
// file of this format.
std::optional<std::uint32_t> data_bytes_of(machine::Disk& disk, int handle) {
  std::string found(header_bytes, '\0');
  std::size_t got = 0;
  if (disk.read_at(handle, 0, found.data(), found.size(), got) != machine::DiskError::none ||
      got != header_bytes) {
    return std::nullopt;
  }
  const std::uint32_t data_bytes = little_endian(found, data_size_offset);
  std::string expected = header(data_bytes);
  // The size of the whole file is not compared: another program may count it its own way.
  expected.replace(riff_size_offset, 4, found, riff_size_offset, 4);
  if (found != expected) return std::nullopt;
  return data_bytes;
}

}  // namespace

std::unique_ptr<WavFile> WavFile::open(machine::Disk& disk, const std::filesystem::path& path) {
  const machine::Disk::Opened opened = disk.open(path, machine::OpenMode::update);
  if (opened.error != machine::DiskError::none) return nullptr;
  std::uint64_t length = 0;
  std::optional<std::uint32_t> data_bytes;
  if (disk.size(opened.handle, length) != machine::DiskError::none) {
    data_bytes = std::nullopt;
  } else if (length == 0) {
    if (disk.write_at(opened.handle, 0, header(0)) == machine::DiskError::none) data_bytes = 0;
  } else {
    data_bytes = data_bytes_of(disk, opened.handle);
  }
  if (!data_bytes) {
    disk.close(opened.handle);
    return nullptr;
  }
  return std::unique_ptr<WavFile>(new WavFile(disk, opened.handle, *data_bytes));
}

WavFile::WavFile(machine::Disk& disk, int handle, std::uint32_t data_bytes)
    : disk_(disk), handle_(handle), data_bytes_(data_bytes) {}

WavFile::~WavFile() {
  disk_.close(handle_);
}

bool WavFile::play(std::span<const std::int16_t> samples) {
  const std::size_t added = samples.size() * 2;
  if (added > std::numeric_limits<std::uint32_t>::max() - 36 - data_bytes_) return false;
  std::string bytes(added, '\0');
  for (std::size_t i = 0; i < samples.size(); ++i) {
    put_little_endian(bytes, 2 * i, static_cast<std::uint16_t>(samples[i]), 2);
  }
  // Samples first, then the header that counts them.
  if (disk_.write_at(handle_, header_bytes + data_bytes_, bytes) != machine::DiskError::none)
    return false;
  data_bytes_ += static_cast<std::uint32_t>(added);
  return disk_.write_at(handle_, 0, header(data_bytes_)) == machine::DiskError::none;
}

}  // namespace blotbook::sound
