// Test support: the cause of a failed write as a run in a given language words it, for the
// sweeps of another user's links and pipes, which compare every refusal with it.
#pragma once

#include <string>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "platform/tests/support/SharedSweep.h"

namespace test_support {

inline std::string WriteCauseIn(int language, int error)
{
    static const auto causeIn =
        sweep::CauseInLanguage(gLang, [](int cause) { return FileFailureCause(FileAction::Write, cause); });
    return causeIn(language, error);
}

} // namespace test_support
