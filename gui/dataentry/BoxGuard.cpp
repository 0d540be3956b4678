// The re-entry guard of the box-opening handlers and the no-number box that goes through it.
#include "gui/dataentry/BoxGuard.h"

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/UiServices.h"

namespace {

// How many guarded handlers and no-number boxes are under way (nested calls of code that
// opens a box from inside a guarded handler count too).
int gBoxHandlerDepth = 0;
// A no-number box waits for the user.
bool gNoNumberBoxOpen = false;

// Counts one level for its lifetime, also when the handler throws.
class CBoxHandlerLevel {
public:
    CBoxHandlerLevel() { ++gBoxHandlerDepth; }
    ~CBoxHandlerLevel() { --gBoxHandlerDepth; }
    CBoxHandlerLevel(const CBoxHandlerLevel&) = delete;
    CBoxHandlerLevel& operator=(const CBoxHandlerLevel&) = delete;
};

} // namespace

bool RunBoxHandler(const std::function<void()>& handler)
{
    if (gBoxHandlerDepth > 0 || !handler)
        return false;
    const CBoxHandlerLevel level;
    handler();
    return true;
}

bool BoxHandlerRunning()
{
    return gBoxHandlerDepth > 0;
}

void NoNumberBox()
{
    NoNumberBox(msg4001.Text());
}

void NoNumberBox(const std::string& text)
{
    // The same text asked again by what the open box set off (an edited cell committed once
    // more as the box takes its focus) would stack a second box over the first.
    if (gNoNumberBoxOpen)
        return;
    const CBoxHandlerLevel level;
    gNoNumberBoxOpen = true;
    try {
        BoxOK(text, msgError.Text());
    } catch (...) {
        gNoNumberBoxOpen = false;
        throw;
    }
    gNoNumberBoxOpen = false;
}
