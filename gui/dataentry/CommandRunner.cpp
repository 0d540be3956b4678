// The runner of the data-entry framework's commands (see CommandRunner.h).
#include "gui/dataentry/CommandRunner.h"

namespace {

TCommandRunner gRunner = nullptr;

} // namespace

void InstallCommandRunner(TCommandRunner runner)
{
    gRunner = runner;
}

void RunCommand(const std::function<void()>& command)
{
    if (gRunner != nullptr)
        gRunner(command);
    else
        command();
}
