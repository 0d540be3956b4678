// Test support: a scripted user interface whose box, while it is open, runs what the window
// system delivers meanwhile (the pointer leaving the field under the box, the focus moving to
// it), so that a test sees whether a handler runs again from the events its own box causes.
#pragma once

#include <functional>
#include <string>

#include "foundation/tests/support/ScriptedUi.h"

namespace test_support {

class BoxSetsOffUi : public ScriptedUi {
public:
    // Runs inside every box, after the box was recorded.
    std::function<void()> whileOpen;

    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override
    {
        const int32_t answer = ScriptedUi::Box(kind, text, caption);
        if (whileOpen)
            whileOpen();
        return answer;
    }
};

} // namespace test_support
