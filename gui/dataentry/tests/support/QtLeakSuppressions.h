// The leak checker's suppressions of the front end's tests, in one list: the system
// libraries' own caches (fonts, the desktop bus) live until the process ends, and the leak
// checker of the sanitizer build would report them at exit; they are not the front end's.
// The test programs link QtLeakSuppressions.cpp, whose list the leak checker asks for by
// name; a program that a display test starts (the front end) gets the same list as a file.
#pragma once

#include <string>

#include "platform/tests/support/TempFolder.h"

// The list, one "leak:<library>" line per library (the sanitizer's interface).
extern "C" const char* __lsan_default_suppressions();

namespace test_support {

// Writes the list into the folder's "lsan.supp" and returns the environment entry that
// hands it to a child program's leak checker ("LSAN_OPTIONS=suppressions=<file>").
std::string LeakSuppressionsForChild(const TempFolder& folder);

} // namespace test_support
