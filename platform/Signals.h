// Signal set-up of every program. A reader that goes away (a closed pipe to a pager or to
// the front end's output window) must give a write error, not end the program silently.
#pragma once

namespace platform {

// Ignores SIGPIPE for the whole process: writes to a closed pipe then fail with EPIPE.
// Call once at start, before any thread runs.
void IgnoreSigpipe();

} // namespace platform
