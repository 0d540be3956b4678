// SIGPIPE set to "ignore", so that broken pipes surface as write errors.
#include "platform/Signals.h"

#include <csignal>

namespace platform {

void IgnoreSigpipe()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace platform
