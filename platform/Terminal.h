// Whether a person sits at the console: waits for Enter and pauses happen only then,
// so that programs started from scripts or with redirected input never block.
#pragma once

namespace platform {

// True when standard input is a terminal.
bool StdinIsTerminal();

} // namespace platform
