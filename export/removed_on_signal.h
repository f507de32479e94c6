#pragma once

namespace blotbook::exporter {

// Has the file at `path` removed when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the program,
// so an interrupted export leaves no part of itself behind; nullptr forgets it. One file at
// a time. A signal the program ignores stays ignored.
void removed_on_signal(const char* path);

}  // namespace blotbook::exporter
