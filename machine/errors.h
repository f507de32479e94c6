#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace blotbook::machine {

// The fatal error stop: unwinds to the program's main, closing open files on the way.
// Its message is one of the system's error texts ("Path not found", "Disk full", ...);
// what it concerns (the file and where it was looked for, a printer command's own
// reason) goes with it to the line the program leaves on standard error, and a note of
// what may lie behind it (a password file libpq ignored) to a line of its own below.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message, std::string concerning = {},
                      std::string note = {})
      : std::runtime_error(message), concerning_(std::move(concerning)), note_(std::move(note)) {}
  // Empty when there is nothing to add to the message.
  const std::string& concerning() const { return concerning_; }
  // Empty when there is nothing to say beyond what it concerns.
  const std::string& note() const { return note_; }

 private:
  std::string concerning_;
  std::string note_;
};

// Another program holds the lock of a file this one needs: the caller says so and goes on.
class FileInUse : public FatalError {
 public:
  explicit FileInUse(std::string host_path)
      : FatalError("Permission denied", std::move(host_path)) {}
};

// Ctrl-C at the keyboard or a terminating signal: the program ends cleanly, as after a Break.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal_number)
      : std::runtime_error("interrupted"), signal_number(signal_number) {}
  int signal_number;  // SIGINT for Ctrl-C
};

inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* path_not_found = "Path not found";
inline constexpr const char* input_past_end = "Input past end of file";
inline constexpr const char* bad_record_number = "Bad record number";
inline constexpr const char* disk_full = "Disk full";
inline constexpr const char* permission_denied = "Permission denied";
inline constexpr const char* file_already_exists = "File already exists";
inline constexpr const char* file_of_another_user = "File belongs to another user";
inline constexpr const char* not_a_regular_file = "Not a regular file";
inline constexpr const char* writable_by_others = "File writable by other users";
inline constexpr const char* invalid_format = "Invalid format";
inline constexpr const char* device_timeout = "Device timeout";
inline constexpr const char* device_fault = "Device fault";
inline constexpr const char* out_of_paper = "Out of paper";
inline constexpr const char* device_io_error = "Device I/O error";

}  // namespace blotbook::machine
