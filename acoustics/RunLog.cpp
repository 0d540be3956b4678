// Run-log lines of the acoustics library, routed through the log's own warning writer so
// that write, count and copy step happen under one hold of the global lock.

#include "acoustics/RunLog.h"

#include "foundation/Globals.h"
#include "foundation/ThreadMachine.h"

namespace {

bool LogKept()
{
    return !gFileNameLogTmp.empty();
}

} // namespace

void RunLogLine(const std::string& text)
{
    if (!LogKept())
        return;
    const CGlobalLock lock;
    gLogFile.WriteLn(text);
}

void RunLogWarning(std::atomic<int32_t>& counter, const std::string& text)
{
    if (!LogKept()) {
        ++counter;
        return;
    }
    LogWarning(counter, text);
}
