#!/bin/sh
# Runs a program in a tmux pane: notes its process id and, once it ends, its exit status
# (in the directory $TERMINAL_TEST_STATE), then keeps the pane open so that what the
# program left on the terminal can still be captured.
sh -c 'echo $$ > "$TERMINAL_TEST_STATE/pid"; exec "$@"' program "$@"
echo $? > "$TERMINAL_TEST_STATE/status.new"
mv "$TERMINAL_TEST_STATE/status.new" "$TERMINAL_TEST_STATE/status"
exec sleep 600
