#pragma once

namespace blotbook::machine {

// Where the PC speaker's tones sound; the machine holds the program for a tone's length.
class Speaker {
 public:
  virtual ~Speaker() = default;
  // Starts a tone and returns without waiting for it; false when the machine is to ring
  // its bell instead.
  virtual bool sound(int hertz, double ticks) = 0;
  // Ends a tone that is still sounding.
  virtual void silence() = 0;
};

// A speaker that sounds nothing and rings no bell.
class SilentSpeaker : public Speaker {
 public:
  bool sound(int, double) override { return true; }
  void silence() override {}
};

}  // namespace blotbook::machine
