/*
 * Opens PulseAudio's client library at run time and collects the functions the sound server needs
 * in one table. The outcome is all or nothing: callers get a complete table or a null pointer, so
 * they need not check single functions.
 */
#include "sound/pulse_library.h"

#include <dlfcn.h>

#include <optional>

namespace blotbook::sound {
namespace {

// Function is deduced from the table's field, whose type comes from the library's own header, so
// the untyped address from dlsym gets the matching signature.
template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<PulseLibrary> open_library() {
  // The versioned name: the unversioned one comes only with the development package.
  void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  PulseLibrary pulse{};
  // The chain stops at the first name not found. A function added to the table needs its line here
  // too, or its pointer stays null from the initialisation above.
  const bool resolved =
      resolve(library, "pa_threaded_mainloop_new", pulse.threaded_mainloop_new) &&
      resolve(library, "pa_threaded_mainloop_free", pulse.threaded_mainloop_free) &&
      resolve(library, "pa_threaded_mainloop_start", pulse.threaded_mainloop_start) &&
      resolve(library, "pa_threaded_mainloop_stop", pulse.threaded_mainloop_stop) &&
      resolve(library, "pa_threaded_mainloop_lock", pulse.threaded_mainloop_lock) &&
      resolve(library, "pa_threaded_mainloop_unlock", pulse.threaded_mainloop_unlock) &&
      resolve(library, "pa_threaded_mainloop_get_api", pulse.threaded_mainloop_get_api) &&
      resolve(library, "pa_context_new", pulse.context_new) &&
      resolve(library, "pa_context_set_state_callback", pulse.context_set_state_callback) &&
      resolve(library, "pa_context_connect", pulse.context_connect) &&
      resolve(library, "pa_context_get_state", pulse.context_get_state) &&
      resolve(library, "pa_context_disconnect", pulse.context_disconnect) &&
      resolve(library, "pa_context_unref", pulse.context_unref) &&
      resolve(library, "pa_stream_new", pulse.stream_new) &&
      resolve(library, "pa_stream_set_state_callback", pulse.stream_set_state_callback) &&
      resolve(library, "pa_stream_set_write_callback", pulse.stream_set_write_callback) &&
      resolve(library, "pa_stream_connect_playback", pulse.stream_connect_playback) &&
      resolve(library, "pa_stream_get_state", pulse.stream_get_state) &&
      resolve(library, "pa_stream_writable_size", pulse.stream_writable_size) &&
      resolve(library, "pa_stream_write", pulse.stream_write) &&
      resolve(library, "pa_stream_flush", pulse.stream_flush) &&
      resolve(library, "pa_stream_drain", pulse.stream_drain) &&
      resolve(library, "pa_stream_disconnect", pulse.stream_disconnect) &&
      resolve(library, "pa_stream_unref", pulse.stream_unref) &&
      resolve(library, "pa_operation_unref", pulse.operation_unref);
  // Nothing from the library has been called yet and the partly filled table is dropped, so it can
  // be closed here.
  if (!resolved) {
    dlclose(library);
    return std::nullopt;
  }
  return pulse;
}

}  // namespace

const PulseLibrary* PulseLibrary::load() {
  // Never closed: a connection given up on may still be using it.
  static const std::optional<PulseLibrary> library = open_library();
  // The static is initialised once, even when several threads arrive together, and a failure is
  // remembered as well: later calls return nullptr without another try. The pointer stays valid
  // for the whole run.
  return library ? &*library : nullptr;
}

}  // namespace blotbook::sound
