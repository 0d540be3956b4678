// Shared scaffolding of the engine tests: a scratch run log, a parameter file with the
// engine's keys, the band grid of the fixture table, and the sine table switched off (exact
// functions) or on, restored afterwards.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "foundation/AkuFastTrig.h"
#include "kernel/engine/BarrierLimits.h"

namespace engine_test {

using acoustics_test::MakeFreqs;
using acoustics_test::MakeParams;
using acoustics_test::ScratchLog;

// gTrig replaced for the lifetime of the object: n = 0 switches the table off.
class TrigTable {
public:
    explicit TrigTable(int32_t n = 0) : mSaved(std::move(gTrig))
    {
        gTrig = std::make_unique<Ctrigonom>(n);
        gTrig->MakeTable();
    }
    ~TrigTable() { gTrig = std::move(mSaved); }
    TrigTable(const TrigTable&) = delete;
    TrigTable& operator=(const TrigTable&) = delete;

private:
    std::unique_ptr<Ctrigonom> mSaved;
};

inline RBarrierLimits Limits(float single = 20, float multi = 25, bool pierce = false)
{
    RBarrierLimits l;
    l.SingleBarrierMaxAtt = single;
    l.MultiBarrierMaxAtt = multi;
    l.BarrierUsePierce = pierce;
    return l;
}

// Scratch log, parameters and the basic-mode band grid in one.
struct Fixture {
    explicit Fixture(const std::string& extraParams = std::string())
        : params(MakeParams(log, extraParams)), freqs(MakeFreqs(*params))
    {
    }
    ScratchLog log;
    std::unique_ptr<CFileValues> params;
    std::unique_ptr<CFreqs> freqs;
};

} // namespace engine_test
