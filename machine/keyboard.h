#pragma once

#include <deque>
#include <optional>

#include "machine/key.h"

namespace blotbook::machine {

// The keyboard buffer: keys the back end took from its input, read by the program in order.
class Keyboard {
 public:
  void push(Key key) { keys_.push_back(key); }
  // The next key without waiting; none when none is waiting.
  std::optional<Key> read() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace blotbook::machine
