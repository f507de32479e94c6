#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "machine/disk.h"
#include "machine/speaker.h"
#include "sound/sound_output.h"
#include "sound/sound_server.h"

namespace blotbook::sound {

// The PC speaker. Its tones sound through the desktop's sound server, go into a WAV
// file, or are left to the machine's terminal bell, as the BLOTBOOK_SOUND setting says:
//   auto      the sound server when one answers and the session is not over SSH, else the bell
//   server    the sound server when one answers, else the bell
//   bell      the terminal bell
//   off       nothing
//   wav:FILE  appended to the WAV file FILE
// Anything else counts as auto. The sound server is connected with the first tone that is
// to sound through it, and its tones are the bell's until it answers. An output that cannot
// be opened, that fails, or a server that does not answer in time leaves the bell for the
// rest of the run, without a word: sound is never a reason to stop.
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
  // Whether the first tone is to connect the sound server.
  bool server_wanted_ = false;
  // The sound server from the first tone until it answers, when it becomes the output.
  std::unique_ptr<SoundServer> connecting_;
  std::unique_ptr<SoundOutput> output_;
  bool bell_ = false;
};

}  // namespace blotbook::sound
