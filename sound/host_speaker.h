#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/sound_output.h"
#include "machine/disk.h"
#include "machine/speaker.h"

namespace blotbook::sound {

// The PC speaker. Its tones sound through the desktop's sound server, go into a WAV
// file, or are left to the machine's terminal bell, as the BLOTBOOK_SOUND setting says:
//   auto      the sound server when one answers and the session is not over SSH, else the bell
//   server    the sound server when one answers, else the bell
//   bell      the terminal bell
//   off       nothing
//   wav:FILE  appended to the WAV file FILE
// Anything else counts as auto. An output that cannot be opened, or that fails, leaves
// the bell for the rest of the run, without a word: sound is never a reason to stop.
class HostSpeaker : public machine::Speaker {
 public:
  // A WAV file is opened on the disk given.
  HostSpeaker(std::string_view setting, machine::Disk& disk);

  // BLOTBOOK_SOUND of the process environment; auto when unset.
  static std::string setting_from_environment();

  // Starts a tone and returns without waiting for it (the machine holds the program);
  // false when the machine is to ring its bell instead.
  bool sound(int hertz, double ticks) override;
  void silence() override;

 private:
  std::unique_ptr<host::SoundOutput> output_;
  bool bell_ = false;
};

}  // namespace blotbook::sound
