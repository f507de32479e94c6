#include "terminal/terminal_machine.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "machine/errors.h"
#include "machine/pc_timer.h"
#include "terminal/last_screen.h"
#include "terminal/terminal_type.h"

namespace blotbook::terminal {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// steady_clock's own clock, read without steady_clock::now(), which sits alone in a part of
// the C++ library that nothing else of a start touches.
steady_clock::time_point now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return steady_clock::time_point(std::chrono::seconds(time.tv_sec) +
                                  std::chrono::nanoseconds(time.tv_nsec));
}

// Button, drag, any-motion and SGR mouse reports (a terminal without any-motion reports
// keeps to drags); the curses library's own mouse layer merges presses into clicks and
// never asks for drags, so the reports are read here.
constexpr char mouse_reports_on[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char mouse_reports_off[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// The terminal keeps the window title it had on its title stack while the program runs.
constexpr char title_saved[] = "\x1b[22;0t";
constexpr char title_restored[] = "\x1b[23;0t";
constexpr char window_title[] = "BLOTBOOK";
constexpr char ctrl_z = '\x1a';
// How long an escape sequence may pause before what came of it counts as typed.
constexpr milliseconds escape_wait{25};

void send(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || errno != EINTR) {
      return;
    }
    // A terminal that stopped taking output (XOFF) holds a write until a signal cuts it
    // short (EINTR, or part written); after a terminating one the rest is dropped.
    if (!text.empty() && TerminalSignals::arrived() != 0) return;
  }
}

void use_utf8_characters() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A terminal capability string without its padding delays, "" when the terminal has none.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* c = value; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      while (*c != '\0' && *c != '>') ++c;
      if (*c == '\0') break;
      continue;
    }
    text += *c;
  }
  return text;
}

std::u32string mouse_key_sequence() {
  const std::string key = capability("kmous");
  if (key.empty()) return U"\x1b[M";
  return std::u32string(key.begin(), key.end());
}

// What the curses library decoded from a keypad sequence, if it is any of the PC's keys.
std::optional<InputToken> keypad_token_of(wint_t code) {
  if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(12))) {
    return machine::keys::function(static_cast<int>(code - KEY_F(1)) + 1);
  }
  switch (code) {
    case KEY_UP:
      return machine::keys::up;
    case KEY_DOWN:
      return machine::keys::down;
    case KEY_LEFT:
      return machine::keys::left;
    case KEY_RIGHT:
      return machine::keys::right;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return machine::keys::home;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return machine::keys::end;
    case KEY_PPAGE:
    case KEY_A3:
      return machine::keys::page_up;
    case KEY_NPAGE:
    case KEY_C3:
      return machine::keys::page_down;
    case KEY_IC:
      return machine::keys::insert;
    case KEY_DC:
      return machine::keys::del;
    case KEY_BACKSPACE:
      return machine::keys::backspace;
    case KEY_ENTER:
      return machine::keys::enter;
    case KEY_BTAB:
      return machine::keys::back_tab;
    case KEY_MOUSE:
      return CursesEvent::mouse;
    case KEY_RESIZE:
      return CursesEvent::resize;
    default:
      return std::nullopt;
  }
}

}  // namespace

TerminalMachine::TerminalMachine(machine::Devices devices, std::filesystem::path current_directory,
                                 machine::HostFiles::Drives drives)
    : Machine(devices, std::move(current_directory), std::move(drives)) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  use_utf8_characters();
  tcgetattr(STDIN_FILENO, &original_modes_);
  refuse_unusable_terminal();
  curses_screen_ = newterm(nullptr, stdout, stdin);
  if (curses_screen_ == nullptr) {
    throw std::runtime_error(unusable_terminal_message());
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(static_cast<int>(escape_wait.count()));
  display_ = std::make_unique<TerminalDisplay>();
  decoder_ = TerminalInputDecoder(mouse_key_sequence());
  if (tigetflag("hs") > 0) {
    title_start_ = capability("tsl");
    title_end_ = capability("fsl");
  }
  signals_.prepare_crash_reset(
      std::string(mouse_reports_off) + (title_start_.empty() ? "" : title_restored) +
          capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup"),
      original_modes_);
  claim_terminal();
}

TerminalMachine::~TerminalMachine() {
  restore();
}

void TerminalMachine::restore() {
  if (restored_) return;
  restored_ = true;
  release_terminal();
  endwin();
  delscreen(curses_screen_);
  const std::string last_screen = last_screen_text(screen, display_->depth());
  send(last_screen);
}

int TerminalMachine::adapter_type() const {
  // A colour terminal is a VGA; one without colours a plain monochrome adapter.
  return display_->depth() == ColourDepth::none ? 0 : 4;
}

void TerminalMachine::throw_if_interrupted() const {
  if (const int signal_number = signals_.arrived()) throw machine::Interrupted(signal_number);
}

void TerminalMachine::present() {
  claim_terminal();
  display_->present(*this);
}

void TerminalMachine::claim_terminal() {
  if (mouse_reports() != mouse_reports_sent_) {
    send(mouse_reports() ? mouse_reports_on : mouse_reports_off);
    mouse_reports_sent_ = mouse_reports();
  }
  if (!title_set_ && !title_start_.empty()) {
    send(std::string(title_saved) + title_start_ + window_title + title_end_);
    title_set_ = true;
  }
}

void TerminalMachine::release_terminal() {
  send(mouse_reports_off);
  mouse_reports_sent_ = false;
  if (title_set_) send(title_restored);
  title_set_ = false;
}

void TerminalMachine::idle(std::optional<milliseconds> timeout) {
  throw_if_interrupted();
  if (signals_.take_stop_request()) suspend();
  present();
  // Events held back behind a button change of the same read come one wait later.
  if (!queued_events_.empty() && apply_queued()) return;
  // A resize while nothing read the terminal (a conversion) waits inside curses.
  if (take_input()) return;
  const auto deadline = timeout ? now() + *timeout : steady_clock::time_point::max();
  while (true) {
    int wait = -1;
    if (timeout) {
      const auto left = std::chrono::ceil<milliseconds>(deadline - now());
      wait = static_cast<int>(std::max<milliseconds::rep>(left.count(), 0));
    }
    if (decoder_.pending() && (wait < 0 || wait > escape_wait.count())) {
      wait = static_cast<int>(escape_wait.count());
    }
    pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0},
                         {TerminalSignals::wake_descriptor(), POLLIN, 0},
                         {signals_.stop_descriptor(), POLLIN, 0}};
    const int ready = poll(watched, 3, wait);
    throw_if_interrupted();
    if (signals_.take_stop_request()) suspend();
    if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      throw machine::Interrupted(SIGHUP);  // the terminal went away
    }
    bool arrived = false;
    if (ready != 0) {
      arrived = take_input();  // also after EINTR: a resize interrupts the poll
    } else if (decoder_.pending()) {
      std::vector<TerminalEvent> events;
      decoder_.flush(events);
      arrived = apply(events);
    }
    if (arrived || (timeout && now() >= deadline)) return;
  }
}

bool TerminalMachine::take_input() {
  std::vector<TerminalEvent> events;
  wint_t code = 0;
  int kind;
  while ((kind = wget_wch(stdscr, &code)) != ERR) {
    if (kind == KEY_CODE_YES) {
      if (const auto token = keypad_token_of(code)) decoder_.feed(*token, events);
    } else {
      decoder_.feed(static_cast<char32_t>(code), events);
    }
  }
  return apply(events);
}

bool TerminalMachine::apply(const std::vector<TerminalEvent>& events) {
  queued_events_.insert(queued_events_.end(), events.begin(), events.end());
  return apply_queued();
}

bool TerminalMachine::apply_queued() {
  bool arrived = false;
  bool resized = false;
  while (!queued_events_.empty()) {
    const TerminalEvent event = queued_events_.front();
    queued_events_.pop_front();
    if (std::holds_alternative<ResizeInput>(event)) {
      resized = true;
      continue;
    }
    arrived = true;
    if (changed_a_button(event)) break;
  }
  if (resized) {
    display_->invalidate();
    present();
  }
  return arrived;
}

bool TerminalMachine::changed_a_button(const TerminalEvent& event) {
  if (const auto* key = std::get_if<machine::Key>(&event)) {
    // Ctrl-C ends the run at once, as a Break did, even in a pause that reads no keys.
    if (*key == machine::keys::break_key) throw machine::Interrupted(SIGINT);
    // Ctrl-Z stops the program as it stops any job; the terminal is its own meanwhile.
    if (*key == ctrl_z) {
      suspend();
      return false;
    }
    keyboard.push(*key);
    return false;
  }
  const auto& report = std::get<MouseInput>(event);
  const Cell at{report.row, report.column};
  switch (report.kind) {
    case MouseInput::Kind::press:
      mouse_press(mouse, display_->placement(), report.button, at);
      return true;
    case MouseInput::Kind::release:
      mouse_release(mouse, display_->placement(), report.button, at);
      return true;
    case MouseInput::Kind::move:
      break;
  }
  mouse_move(mouse, display_->placement(), at);
  return false;
}

void TerminalMachine::bell() {
  present();
  beep();
}

void TerminalMachine::tone(int hertz, double ticks) {
  // Keys already typed ahead are not kept waiting behind the sounds of earlier ones.
  if (!keyboard.empty()) return;
  // The screen a tone belongs to is shown as the tone starts, not after it.
  present();
  if (!speaker().sound(hertz, ticks)) bell();
  if (ticks > 0) hold(milliseconds(machine::milliseconds_of_ticks(ticks)));
}

void TerminalMachine::hold(milliseconds duration) {
  const auto deadline = now() + duration;
  while (keyboard.empty()) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - now());
    if (left.count() <= 0) return;
    idle(left);
  }
  speaker().silence();
}

void TerminalMachine::suspend() {
  hand_over_terminal([this] {
    signals_.stop_process();
    return true;
  });
}

bool TerminalMachine::hand_over_terminal(const std::function<bool()>& task) {
  release_terminal();
  def_prog_mode();
  endwin();
  const bool done = task();
  reset_prog_mode();
  display_->invalidate();
  present();
  return done;
}

}  // namespace blotbook::terminal
