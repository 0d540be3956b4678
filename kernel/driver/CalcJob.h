// What the driver's job schedules need of a calculation job of one source and one receiver:
// the job runs once (Execute), on the driver's thread or in a job thread of its own, and
// hands exactly one result to the result collector, stamped with its thread slot index.
// The line-source jobs derive from it; a job object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

class CCalcJob {
public:
    CCalcJob() = default;
    virtual ~CCalcJob() = default;
    CCalcJob(const CCalcJob&) = delete;
    CCalcJob& operator=(const CCalcJob&) = delete;

    // Computes the pair and stores its one result in the collector. False after a failure,
    // with mErrorText telling what went wrong; nothing may escape.
    virtual bool Execute() = 0;

    // Slot of the thread table this job runs in (0 on the driver's thread); set before the
    // job starts and copied into its result.
    int32_t mThreadSlotIndex = 0;
    // Result steps (levels) per result.
    int32_t mStepCount = 1;
    // Text of the failure that ended Execute.
    std::string mErrorText;
};

// The body of a job thread: 0 when the job's Execute succeeded, 1 when it failed or threw.
int32_t JobThreadBody(CCalcJob& job);
