// The leak checker's suppressions of the front end's tests and their hand-over to a child.
#include "gui/dataentry/tests/support/QtLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace test_support {

std::string LeakSuppressionsForChild(const TempFolder& folder)
{
    return "LSAN_OPTIONS=suppressions=" + folder.Write("lsan.supp", __lsan_default_suppressions());
}

} // namespace test_support
