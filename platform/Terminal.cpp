// Whether a person sits at the console: standard input tested with isatty.
#include "platform/Terminal.h"

#include <unistd.h>

namespace platform {

bool StdinIsTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

} // namespace platform
