// How the data-entry framework runs a user's command from a signal of its own controls (a
// field's button, an entry of the map's tool menu, of the page and element menus and of the
// layer-colour menu): through the runner the program installs, which ends the command where it
// throws (a math error of CheckedMath among others) and shows the failure before it could
// unwind through Qt's code, whose frames would skip their clean-up. Main thread only.
#pragma once

#include <functional>

using TCommandRunner = void (*)(const std::function<void()>& command);

// The program's runner; nullptr restores the default, which runs the command as it is.
void InstallCommandRunner(TCommandRunner runner);
void RunCommand(const std::function<void()>& command);
