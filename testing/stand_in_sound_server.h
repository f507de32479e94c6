#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace blotbook::testing {

// A unix socket standing in for a sound server: it takes every connection and either
// never answers or passes the bytes both ways to a real server, until that server is made
// to go away (both ends closed) or to stop answering (nothing passed on any more).
class StandInSoundServer {
 public:
  // Listens at `socket`; relays to the server at the unix socket `server`, or, with "",
  // never answers.
  StandInSoundServer(const std::filesystem::path& socket, const std::string& server);
  ~StandInSoundServer();
  StandInSoundServer(const StandInSoundServer&) = delete;
  StandInSoundServer& operator=(const StandInSoundServer&) = delete;

  // The address for PULSE_SERVER.
  std::string address() const { return "unix:" + socket_.string(); }
  void go_away() { mode_ = Mode::gone; }
  void stop_answering() { mode_ = Mode::silent; }

 private:
  enum class Mode { relaying, silent, gone };

  void run();

  std::filesystem::path socket_;
  std::string server_;
  int listener_ = -1;
  std::atomic<Mode> mode_;
  std::thread thread_;
};

}  // namespace blotbook::testing
