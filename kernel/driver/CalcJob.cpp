// The thread body shared by every calculation job.
#include "kernel/driver/CalcJob.h"

int32_t JobThreadBody(CCalcJob& job)
{
    // Execute itself catches its failures; anything that still escapes is a failed job too,
    // and must not end the process from inside a thread.
    try {
        return job.Execute() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
