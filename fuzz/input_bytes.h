#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace blotbook::fuzz {

// A fuzz input read front to back; past its end every read gives zero or nothing.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return position_ == size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
  // Two bytes, low byte first.
  std::size_t number() {
    const std::size_t low = byte();
    return low | static_cast<std::size_t>(byte()) << 8;
  }
  // The next length bytes, fewer at the end of the input.
  std::string text(std::size_t length) {
    const std::size_t taken = std::min(length, size_ - position_);
    std::string result(reinterpret_cast<const char*>(data_ + position_), taken);
    position_ += taken;
    return result;
  }
  std::string rest() { return text(size_ - position_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace blotbook::fuzz
