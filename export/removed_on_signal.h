#pragma once

namespace blotbook::exporter {

// Has the file at `path` removed when SIGINT, SIGTERM or SIGHUP ends the program, so an
// interrupted export leaves no part of itself behind; nullptr forgets it. One file at a
// time.
void removed_on_signal(const char* path);

}  // namespace blotbook::exporter
