#pragma once

namespace blotbook::host {

// Where the host's blocking calls look, once a signal has interrupted them, for the
// terminating signal (INT, TERM, HUP, QUIT) that arrived: a function that gives its number,
// 0 while none has. The program that handles those signals says where; until it does, none
// has, and an interrupted call tries again.
void look_for_terminating_signal_in(int (*arrived)());

// The terminating signal that has arrived, 0 while none has.
int terminating_signal();

// What a blocking call does when a signal interrupted it: throws machine::Interrupted once a
// terminating signal has arrived, so the program ends its normal way; else returns.
void throw_if_terminated();

}  // namespace blotbook::host
