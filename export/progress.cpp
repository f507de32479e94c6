#include "export/progress.h"

#include "text/visible_text.h"

namespace blotbook::exporter {
namespace {

// An export done within this time shows no line at all.
constexpr std::chrono::milliseconds first_update{500};
// The line is rewritten at most this often.
constexpr std::chrono::milliseconds between_updates{100};

}  // namespace

Progress::Progress(std::ostream& stream, bool shown, int total, Clock clock)
    : stream_(stream), shown_(shown), total_(total), clock_(std::move(clock)) {
  if (shown_) next_update_ = clock_() + first_update;
}

Progress::~Progress() {
  erase();
}

void Progress::advance(std::string_view name, int done) {
  done_ += done;
  if (!shown_) return;
  const auto now = clock_();
  if (now < next_update_) return;
  next_update_ = now + between_updates;
  stream_ << "\r\x1b[K" << text::visible_text(name) << ": " << done_ << " of " << total_
          << " records sent, " << total_ - done_ << " left" << std::flush;
  on_screen_ = true;
}

void Progress::erase() {
  if (!on_screen_) return;
  stream_ << "\r\x1b[K" << std::flush;
  on_screen_ = false;
}

}  // namespace blotbook::exporter
