// The seam of calls that fail only on some file systems (a close, a mode change, a folder
// flush), set for one test's scope, and the failures the tests choose.
#pragma once

#include <cerrno>

#include "platform/DiskFlush.h"

namespace test_support {

class FaultGuard {
public:
    explicit FaultGuard(platform::FaultChoice choice) : mBefore(platform::SetFaultChoiceForTests(choice)) {}
    ~FaultGuard() { platform::SetFaultChoiceForTests(mBefore); }
    FaultGuard(const FaultGuard&) = delete;
    FaultGuard& operator=(const FaultGuard&) = delete;

private:
    platform::FaultChoice mBefore;
};

inline int RefuseModeChange(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::ChangeMode ? EPERM : 0;
}

inline int FailFolderFlush(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::FlushFolder ? EIO : 0;
}

inline int FailFileFlush(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::FlushFile ? EIO : 0;
}

inline int FailClose(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::Close ? EIO : 0;
}

} // namespace test_support
