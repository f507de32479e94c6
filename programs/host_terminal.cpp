#include "programs/host_terminal.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/drive_mappings.h"
#include "host/host_disk.h"
#include "host/host_printer.h"
#include "host/terminating_signal.h"
#include "host/user_shell.h"
#include "host/wall_clock.h"
#include "host/working_directory.h"
#include "sound/host_speaker.h"
#include "terminal/run_in_terminal.h"
#include "terminal/signals.h"
#include "text/visible_text.h"

namespace blotbook::programs {

int run_on_host_terminal(std::string_view program_name,
                         const std::function<int(machine::Machine&)>& program) {
  // The host's blocking calls end once the terminal's signals say one came to end the program,
  // and their waits poll the terminal's wake-up beside what they wait for.
  host::look_for_terminating_signal_in(&terminal::TerminalSignals::arrived,
                                       &terminal::TerminalSignals::wake_descriptor);
  const std::filesystem::path here = host::working_directory();
  machine::Disk& disk = host::host_disk();
  host::WallClock clock;
  host::HostPrinter printer(host::HostPrinter::setting_from_environment(), here, disk);
  host::UserShell shell;
  sound::HostSpeaker speaker(sound::HostSpeaker::setting_from_environment(), disk);
  // Where listings went when nobody chose a printer: said once the terminal is back.
  const auto tell_spool_file = [&] {
    if (const auto spool_file = printer.spool_file_used()) {
      const std::string note = std::string(program_name) + ": printed listings are in " +
                               text::visible_text(spool_file->string()) + '\n';
      std::fputs(note.c_str(), stderr);
    }
  };
  const terminal::TerminalRun run{{disk, clock, speaker, printer, shell},
                                  here,
                                  host::drives_from_environment(),
                                  tell_spool_file};
  return terminal::run_in_terminal(program_name, run, program);
}

}  // namespace blotbook::programs
