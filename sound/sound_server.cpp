#include "sound/sound_server.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/pulse_library.h"
#include "sound/tone_wave.h"

namespace blotbook::sound {
namespace {

using std::chrono::steady_clock;

constexpr std::uint32_t bytes_per_second = sample_rate * 2;
// How long the server has to answer; one that takes longer leaves the bell for the run.
constexpr std::chrono::milliseconds answer_wait{250};
// How long the end of a run waits for a server that no longer answers.
constexpr std::chrono::seconds unanswered_wait{2};

}  // namespace

struct SoundServer::Connection {
  Connection() = default;
  // Whichever thread lets go of it last, never the main loop's own.
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // On the connecting thread: opens the library, starts the main loop and the connection.
  void connect();
  // The state; a server still not answered at the deadline counts as failed.
  State current_state();
  // A state reached in the main loop; an answer after the deadline counts as a failure.
  void settle(State reached);
  // In the main loop, once the context is ready.
  void open_stream();
  // Under the main loop's lock: writes what the server asks for, then, once closing with
  // everything written, lets the server play it out.
  void feed();

  static void context_changed(pa_context* context, void* connection);
  static void stream_changed(pa_stream* stream, void* connection);
  static void stream_wants(pa_stream* stream, std::size_t bytes, void* connection);
  static void stream_drained(pa_stream* stream, int success, void* connection);

  const steady_clock::time_point deadline = steady_clock::now() + answer_wait;
  // Set on the connecting thread before the main loop starts.
  const PulseLibrary* pulse = nullptr;
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  // Set in the main loop before the state is answered.
  pa_stream* stream = nullptr;

  // Under the main loop's lock.
  std::deque<std::int16_t> queued;
  bool closing = false;
  bool draining = false;

  // Taken inside the main loop's lock, never around it.
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::connecting;
  bool drained = false;
};

SoundServer::Connection::~Connection() {
  if (loop != nullptr) pulse->threaded_mainloop_stop(loop);
  if (stream != nullptr) {
    pulse->stream_set_state_callback(stream, nullptr, nullptr);
    pulse->stream_set_write_callback(stream, nullptr, nullptr);
    pulse->stream_disconnect(stream);
    pulse->stream_unref(stream);
  }
  if (context != nullptr) {
    pulse->context_set_state_callback(context, nullptr, nullptr);
    pulse->context_disconnect(context);
    pulse->context_unref(context);
  }
  if (loop != nullptr) pulse->threaded_mainloop_free(loop);
}

void SoundServer::Connection::connect() {
  pulse = PulseLibrary::load();
  if (pulse != nullptr) loop = pulse->threaded_mainloop_new();
  if (loop != nullptr) {
    context = pulse->context_new(pulse->threaded_mainloop_get_api(loop), "BLOTBOOK");
  }
  if (context != nullptr) pulse->context_set_state_callback(context, context_changed, this);
  // Only a server already running is used: the program never starts one of its own.
  const bool started =
      context != nullptr &&
      pulse->context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
      pulse->threaded_mainloop_start(loop) >= 0;
  if (!started) settle(State::failed);
}

SoundServer::State SoundServer::Connection::current_state() {
  const std::lock_guard lock(mutex);
  if (state == State::connecting && steady_clock::now() > deadline) state = State::failed;
  return state;
}

void SoundServer::Connection::settle(State reached) {
  const std::lock_guard lock(mutex);
  if (state == State::failed) return;
  const bool late = state == State::connecting && steady_clock::now() > deadline;
  state = late ? State::failed : reached;
  changed.notify_all();
}

void SoundServer::Connection::open_stream() {
  const pa_sample_spec format{PA_SAMPLE_S16NE, sample_rate, 1};
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  // A fifth of a second: short enough for a tone to start at once and for a stop or the
  // end of a run to wait little, long enough not to run dry on a loaded machine.
  buffer.tlength = bytes_per_second / 5;
  // Playback starts with the first piece instead of waiting for a full buffer.
  buffer.prebuf = 2;
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  stream = pulse->stream_new(context, "speaker", &format, nullptr);
  if (stream == nullptr) {
    settle(State::failed);
    return;
  }
  pulse->stream_set_state_callback(stream, stream_changed, this);
  pulse->stream_set_write_callback(stream, stream_wants, this);
  if (pulse->stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                     nullptr) < 0) {
    settle(State::failed);
  }
}

void SoundServer::Connection::feed() {
  if (pulse->stream_get_state(stream) != PA_STREAM_READY) return;
  const std::size_t writable = pulse->stream_writable_size(stream);
  if (writable == static_cast<std::size_t>(-1)) return;
  const std::size_t count = std::min(writable / sizeof(std::int16_t), queued.size());
  if (count > 0) {
    const auto end = queued.begin() + static_cast<std::ptrdiff_t>(count);
    const std::vector<std::int16_t> piece(queued.begin(), end);
    queued.erase(queued.begin(), end);
    if (pulse->stream_write(stream, piece.data(), count * sizeof piece[0], nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
      settle(State::failed);
      return;
    }
  }
  if (closing && queued.empty() && !draining) {
    draining = true;
    pa_operation* drain = pulse->stream_drain(stream, stream_drained, this);
    if (drain == nullptr) {
      settle(State::failed);
    } else {
      pulse->operation_unref(drain);
    }
  }
}

void SoundServer::Connection::context_changed(pa_context* context, void* connection) {
  auto& self = *static_cast<Connection*>(connection);
  switch (self.pulse->context_get_state(context)) {
    case PA_CONTEXT_READY:
      self.open_stream();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      self.settle(State::failed);
      break;
    default:
      break;
  }
}

void SoundServer::Connection::stream_changed(pa_stream* stream, void* connection) {
  auto& self = *static_cast<Connection*>(connection);
  switch (self.pulse->stream_get_state(stream)) {
    case PA_STREAM_READY:
      self.settle(State::answered);
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      self.settle(State::failed);
      break;
    default:
      break;
  }
}

void SoundServer::Connection::stream_wants(pa_stream*, std::size_t, void* connection) {
  static_cast<Connection*>(connection)->feed();
}

void SoundServer::Connection::stream_drained(pa_stream*, int, void* connection) {
  auto& self = *static_cast<Connection*>(connection);
  const std::lock_guard lock(self.mutex);
  self.drained = true;
  self.changed.notify_all();
}

SoundServer::SoundServer() : connection_(std::make_shared<Connection>()) {
  // Signals stay with the program's thread, whose waits they end (a resize, Ctrl-C); the
  // library's main loop, started from the connecting thread, keeps its mask.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  // Not joined: a connecting that hangs in the library is left to the end of the process.
  std::thread([connection = connection_] { connection->connect(); }).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

SoundServer::~SoundServer() {
  Connection& connection = *connection_;
  if (connection.current_state() != State::answered) return;
  connection.pulse->threaded_mainloop_lock(connection.loop);
  connection.closing = true;
  const auto queued_time = std::chrono::milliseconds(connection.queued.size() * 1000 / sample_rate);
  connection.feed();
  connection.pulse->threaded_mainloop_unlock(connection.loop);
  std::unique_lock lock(connection.mutex);
  connection.changed.wait_for(lock, queued_time + unanswered_wait, [&] {
    return connection.drained || connection.state == State::failed;
  });
}

SoundServer::State SoundServer::state() const {
  return connection_->current_state();
}

bool SoundServer::play(std::span<const std::int16_t> samples) {
  Connection& connection = *connection_;
  if (connection.current_state() != State::answered) return false;
  connection.pulse->threaded_mainloop_lock(connection.loop);
  connection.queued.insert(connection.queued.end(), samples.begin(), samples.end());
  connection.feed();
  connection.pulse->threaded_mainloop_unlock(connection.loop);
  return true;
}

void SoundServer::stop() {
  Connection& connection = *connection_;
  if (connection.current_state() != State::answered) return;
  connection.pulse->threaded_mainloop_lock(connection.loop);
  connection.queued.clear();
  pa_operation* flush = connection.pulse->stream_flush(connection.stream, nullptr, nullptr);
  if (flush != nullptr) connection.pulse->operation_unref(flush);
  connection.pulse->threaded_mainloop_unlock(connection.loop);
}

}  // namespace blotbook::sound
