#include "sound/sound_server.h"

#include <pthread.h>
#include <pulse/simple.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <vector>

#include "host/tone_wave.h"

namespace blotbook::sound {
namespace {

constexpr std::uint32_t bytes_per_second = host::sample_rate * 2;
// Each write to the server: short, so that a stop is heard at once.
constexpr std::size_t piece_samples = host::sample_rate / 50;
// How long the end of a run waits for a server that no longer answers.
constexpr std::chrono::seconds unanswered_wait{2};

}  // namespace

struct SoundServer::Feed {
  explicit Feed(pa_simple* stream) : stream(stream) {}
  ~Feed() { pa_simple_free(stream); }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  // The feeding thread: writes what is queued, piece by piece, until closed or failed.
  void run();

  pa_simple* const stream;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::int16_t> queued;
  bool flush = false;    // drop what the server holds
  bool closing = false;  // play what is queued, then end
  bool failed = false;
  bool finished = false;
};

void SoundServer::Feed::run() {
  std::unique_lock lock(mutex);
  int error = 0;
  while (true) {
    changed.wait(lock, [&] { return !queued.empty() || flush || closing; });
    if (flush) {
      flush = false;
      lock.unlock();
      pa_simple_flush(stream, &error);
      lock.lock();
      continue;
    }
    if (queued.empty()) break;  // closing, with everything written
    const auto end =
        queued.begin() + static_cast<std::ptrdiff_t>(std::min(piece_samples, queued.size()));
    const std::vector<std::int16_t> piece(queued.begin(), end);
    queued.erase(queued.begin(), end);
    lock.unlock();
    const bool written =
        pa_simple_write(stream, piece.data(), piece.size() * sizeof piece[0], &error) >= 0;
    lock.lock();
    if (!written) {
      failed = true;
      queued.clear();
      break;
    }
  }
  if (!failed) {
    lock.unlock();
    pa_simple_drain(stream, &error);
    lock.lock();
  }
  finished = true;
  changed.notify_all();
}

std::unique_ptr<SoundServer> SoundServer::connect() {
  const pa_sample_spec format{PA_SAMPLE_S16NE, host::sample_rate, 1};
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  // A fifth of a second: short enough for a tone to start at once and for the end of a
  // run to wait little for the last one, long enough not to run dry on a loaded machine.
  buffer.tlength = bytes_per_second / 5;
  // Playback starts with the first piece instead of waiting for a full buffer.
  buffer.prebuf = 2;
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "BLOTBOOK", PA_STREAM_PLAYBACK, nullptr, "speaker",
                                    &format, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<SoundServer>(new SoundServer(stream));
}

SoundServer::SoundServer(pa_simple* stream) : feed_(std::make_shared<Feed>(stream)) {
  // Signals stay with the program's thread, whose waits they end (a resize, Ctrl-C).
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  feeder_ = std::thread([feed = feed_] { feed->run(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

SoundServer::~SoundServer() {
  std::unique_lock lock(feed_->mutex);
  feed_->closing = true;
  feed_->changed.notify_all();
  const auto queued_time =
      std::chrono::milliseconds(feed_->queued.size() * 1000 / host::sample_rate);
  const bool finished =
      feed_->changed.wait_for(lock, queued_time + unanswered_wait, [&] { return feed_->finished; });
  lock.unlock();
  // A thread still waiting on a server that does not answer keeps its share of the feed
  // and is left to the end of the process rather than holding the program up.
  if (finished) {
    feeder_.join();
  } else {
    feeder_.detach();
  }
}

bool SoundServer::play(std::span<const std::int16_t> samples) {
  const std::lock_guard lock(feed_->mutex);
  if (feed_->failed) return false;
  feed_->queued.insert(feed_->queued.end(), samples.begin(), samples.end());
  feed_->changed.notify_all();
  return true;
}

void SoundServer::stop() {
  const std::lock_guard lock(feed_->mutex);
  feed_->queued.clear();
  feed_->flush = true;
  feed_->changed.notify_all();
}

}  // namespace blotbook::sound
