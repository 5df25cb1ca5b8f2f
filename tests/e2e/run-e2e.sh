#!/bin/sh
# Runs one command inside a private X session (Xvfb + openbox) with a
# temporary HOME and XDG folders, e.g. a test program that needs a real
# X11 clipboard:   run-e2e.sh ./x11_pasteboard_tests
. "$(dirname "$0")/lib.sh"
e2e_setup
"$@"
