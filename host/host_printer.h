#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/disk.h"
#include "machine/errors.h"
#include "machine/printer_port.h"

namespace blotbook::host {

// The spool file that listings are appended to when BLOTBOOK_PRINTER is not set.
inline constexpr const char* spool_file_name = "BLOTBOOK.PRN";

// The printer port on a Unix host. BLOTBOOK_PRINTER names the destination: a file or
// device path, appended to; or "|command", each listing piped into the command through
// /bin/sh -c (its output discarded, its error output kept for the message). Unset or
// empty: BLOTBOOK.PRN in the directory given. Failures throw FatalError: a destination
// that cannot be opened or a command that cannot be found "Device fault"; a full
// destination "Out of paper"; a write or close that fails, or a command that ends with a
// failure, "Device I/O error"; a command's failure concerns the command and the last line
// of its error output. Files are written through the disk; a new one is private to its
// owner. A terminating signal ends a write or a wait for the command: the command is sent
// SIGTERM, and SIGKILL a second later, and machine::Interrupted is thrown.
class HostPrinter : public machine::PrinterPort {
 public:
  HostPrinter(std::optional<std::string> setting, const std::filesystem::path& directory,
              machine::Disk& disk);
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  // The BLOTBOOK_PRINTER setting of the process environment.
  static std::optional<std::string> setting_from_environment();

  // Bytes of the listing under way; the destination is opened by the first of them.
  void write(std::string_view bytes) override;
  // Ends the listing: the file is closed, or the command gets end of input and is waited for.
  void finish() override;

  // Where listings go, for the user: a file's path or the command.
  std::string destination() const override;
  // The spool file, once a listing went to it because BLOTBOOK_PRINTER is not set.
  std::optional<std::filesystem::path> spool_file_used() const;

 private:
  // Listings go out in blocks: one system call a line would make a long listing slow.
  static constexpr std::size_t block_bytes = 64 * 1024;

  void send_pending();
  void send(std::string_view bytes);
  void send_to_command(std::string_view bytes);
  // Ends the listing to a command that a write to failed with `error`: its device error, or
  // machine::Interrupted after a terminating signal.
  [[noreturn]] void fail_command(int error);
  void open_destination();
  void start_command();
  // Closes the destination; for a command, the device error its exit status means, if any.
  std::optional<machine::FatalError> close_destination();
  // What a failed command's error says: the command and its last line of error output.
  std::string command_failure(int status);

  std::optional<std::string> command_;
  std::filesystem::path path_;
  bool spooling_ = false;  // path_ is the default spool file
  bool spooled_ = false;   // and a listing went to it
  machine::Disk& disk_;
  int file_ = -1;        // the disk's handle of a file destination
  int descriptor_ = -1;  // the pipe to a command
  pid_t command_process_ = -1;
  std::FILE* command_errors_ = nullptr;  // the command's error output, read when it fails
  std::string pending_;
};

}  // namespace blotbook::host
