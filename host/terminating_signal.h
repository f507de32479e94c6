#pragma once

namespace blotbook::host {

// Where the host's blocking calls look for the terminating signal (INT, TERM, HUP, QUIT)
// that arrived: a function that gives its number, 0 while none has; and a function that
// gives a descriptor that becomes readable, and stays so, once one arrives, for a wait to
// poll beside what it waits for (none: a wait ends on the signal's interruption alone). The
// program that handles those signals says where; until it does, none has, and an
// interrupted call tries again.
void look_for_terminating_signal_in(int (*arrived)(), int (*wake_descriptor)() = nullptr);

// The terminating signal that has arrived, 0 while none has.
int terminating_signal();

// The descriptor that becomes readable once a terminating signal arrives, -1 when none.
int terminating_signal_wake_descriptor();

// What a blocking call does when a signal interrupted it: throws machine::Interrupted once a
// terminating signal has arrived, so the program ends its normal way; else returns.
void throw_if_terminated();

}  // namespace blotbook::host
